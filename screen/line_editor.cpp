// The line editor: ApplyEditKey holds the editing rules, LineEdit runs them
// on the screen with a blinking cursor mark. The mark is a solid block put
// with XOR, so blinking it never needs the pixels beneath to be saved.

#include "screen/line_editor.h"

#include <algorithm>

#include "screen/attributes.h"
#include "screen/display.h"
#include "screen/help_screen.h"
#include "screen/keys.h"

namespace {

constexpr int kFieldAttribute = kYellowAttr;
constexpr float kBlinkSeconds = 0.15f;
constexpr float kRefusalToneHz = 999;
constexpr float kFieldFullToneHz = 1000;
constexpr int kInsertMarkHeight = 2;

void RemoveAt(std::string& field, int position)
{
    field.erase(static_cast<size_t>(position), 1);
    field.push_back(' ');
}

// Where the cursor mark was drawn, so that it is removed with the same
// shape at the same place even after the mode or the cursor changed.
struct CursorMark {
    bool shown = false;
    int x = 0;
    int y = 0;
    bool insertShape = true;
};

}  // namespace

EditField StartEdit(std::string_view text, int cursor, int width)
{
    EditField state;
    state.width = std::max(width, 1);
    state.initialText = std::string(text.substr(0, static_cast<size_t>(state.width)));
    state.end = static_cast<int>(state.initialText.size());
    state.field = state.initialText;
    state.field.resize(static_cast<size_t>(state.width), ' ');
    state.cursor = std::clamp(cursor, 0, state.width);
    return state;
}

// One case per key, read as the table of rules its tests follow.
// NOLINTNEXTLINE(readability-function-size)
EditStep ApplyEditKey(EditField& s, std::string_view key, std::string_view allowed)
{
    EditStep step;
    auto finish = [&](int code, std::string result) {
        step.done = true;
        step.exitCode = code;
        step.result = std::move(result);
        return step;
    };

    if (key == KeyIns) {
        s.insert = !s.insert;
    } else if (key == KeyBackspace) {
        if (s.cursor > 0) {
            RemoveAt(s.field, s.cursor - 1);
            --s.cursor;
            if (s.end > s.cursor) --s.end;
        }
    } else if (key == KeyDel) {
        if (s.cursor < s.width) {
            RemoveAt(s.field, s.cursor);
            if (s.end > s.cursor) --s.end;
        }
    } else if (key == KeyUp) {
        return finish(kEditUp, s.field);
    } else if (key == KeyDown) {
        return finish(kEditDown, s.field);
    } else if (key == KeyLeft) {
        if (s.cursor > 0) --s.cursor;
        step.reprint = false;
    } else if (key == KeyRight) {
        if (s.cursor < s.width - 1) ++s.cursor;
        step.reprint = false;
    } else if (key == KeyEnter) {
        return finish(kEditEnter, s.field.substr(0, static_cast<size_t>(s.end)));
    } else if (key == KeyHome) {
        s.cursor = 0;
    } else if (key == KeyEnd) {
        s.cursor = s.end;
    } else if (key == KeyCtrlY) {
        s.field.assign(static_cast<size_t>(s.width), ' ');
        s.cursor = 0;
        s.end = 0;
    } else if (key == KeyCtrlQ) {
        for (int i = s.cursor; i < s.width; ++i) s.field[static_cast<size_t>(i)] = ' ';
        s.end = s.cursor;
    } else if (key == KeyEsc) {
        if (s.field.compare(0, static_cast<size_t>(s.end), s.initialText) == 0) {
            s.end = 0;
            return finish(kEditEsc, "");
        }
        s.field = s.initialText;
        s.field.resize(static_cast<size_t>(s.width), ' ');
        s.end = static_cast<int>(s.initialText.size());
        s.cursor = s.end;
        s.insert = true;
    } else if (key == KeyF(10)) {
        return finish(kEditF10, "");
    } else if (const int code = KeyCode(key); code > 255 || code < 32) {
        step.toneHz = kRefusalToneHz;
    } else if (const char c = key[0]; allowed.find(c) == std::string_view::npos) {
        // Characters outside the prompt's set are dropped without a sound.
    } else {
        if (s.insert) {
            s.field.insert(static_cast<size_t>(s.cursor), 1, c);
            s.field.resize(static_cast<size_t>(s.width));
        } else if (s.cursor < s.width) {
            s.field[static_cast<size_t>(s.cursor)] = c;
        }
        if (s.cursor < s.end) {
            if (s.insert) s.end = std::min(s.end + 1, s.width);
        } else if (c != ' ') {
            // Spaces typed after the text do not lengthen it.
            s.end = std::min(s.cursor + 1, s.width);
        }
        if (s.cursor < s.width)
            ++s.cursor;
        else
            step.toneHz = kFieldFullToneHz;
    }
    return step;
}

namespace {

// Where the field lies on the screen, in text cells.
struct FieldPlace {
    int row = 1;
    int column = 1;
    int width = 1;
};

// A key, or Esc for a press of the left button anywhere off the field (the
// cell just past it, where the cursor may stand, counts as the field).
std::string ReadFieldKey(Screen& screen, const FieldPlace& place)
{
    const InputEvent input = screen.ReadInput();
    if (!input.mouse || input.mouse->kind != MouseEvent::Kind::Press) return input.key;
    const int row = input.mouse->y / Screen::kCellHeight + 1;
    const int column = input.mouse->x / Screen::kCellWidth + 1;
    const bool onField = row == place.row && column >= place.column && column <= place.column + place.width;
    return onField ? std::string() : std::string(KeyEsc);
}

// Blinks the cursor mark until a key comes and returns it; the mark is shown
// or hidden as the blinking left it.
template <typename ToggleMark>
std::string BlinkUntilKey(Screen& screen, const FieldPlace& place, ToggleMark& toggleMark)
{
    std::string key;
    while (key.empty()) {
        key = ReadFieldKey(screen, place);
        toggleMark();
        if (!key.empty()) break;
        const float start = screen.Clock();
        for (;;) {
            key = ReadFieldKey(screen, place);
            if (!key.empty()) {
                toggleMark();
                break;
            }
            const float now = screen.Clock();
            // A clock that went back has passed midnight.
            if (now - start > kBlinkSeconds || now < start) break;
        }
    }
    return key;
}

}  // namespace

int LineEdit(Screen& screen, std::string& text, std::string_view allowed, int& cursor, int width, int placement)
{
    // Placement 0, the field at the text cursor, is the only one in use.
    (void)placement;
    const auto origin = screen.TextCursor();
    const int row = origin.first;
    const int column = origin.second;
    EditField state = StartEdit(text, cursor, width);
    screen.SetTextColor(kFieldAttribute);

    const Block insertMark = SolidBlock(Screen::kCellWidth, kInsertMarkHeight, kInvertAttr);
    const Block overwriteMark = SolidBlock(Screen::kCellWidth, Screen::kCellHeight, kInvertAttr);
    CursorMark mark;
    auto toggleMark = [&] {
        if (!mark.shown) {
            mark.x = Screen::kCellWidth * (state.cursor + column - 1);
            mark.insertShape = state.insert;
            mark.y = Screen::kCellHeight * (row - 1) + (state.insert ? Screen::kCellHeight - kInsertMarkHeight : 0);
        }
        screen.RestoreBlock(mark.x, mark.y, mark.insertShape ? insertMark : overwriteMark, BlitMode::Xor);
        mark.shown = !mark.shown;
    };
    auto hideMark = [&] {
        if (mark.shown) toggleMark();
    };

    bool reprint = true;
    for (;;) {
        // The mark may stand just past the field, where printing the field
        // would not cover it, so it is always taken off first.
        hideMark();
        if (reprint) {
            screen.Locate(row, column, true);
            screen.PrintText(state.field);
        }

        const std::string key = BlinkUntilKey(screen, {row, column, width}, toggleMark);
        if (key == KeyF(1)) {
            ShowHelpScreen(screen);  // gives back the field as it was shown
            reprint = false;
            continue;
        }
        EditStep step = ApplyEditKey(state, key, allowed);
        if (step.toneHz > 0) screen.Beep(step.toneHz, 1);
        if (step.done) {
            screen.Locate({}, {}, true);
            hideMark();
            text = std::move(step.result);
            cursor = state.cursor;
            return step.exitCode;
        }
        reprint = step.reprint;
    }
}
