/*
 * Drives LineEdit with scripted keys and checks the exit code, the text, the cursor, the tones and
 * the pixels left on page 0. The fixture's Edit queues the keys, runs one edit and demands that it
 * takes the whole script; screens are then compared with a second Screen on which the field was
 * merely printed. The blink test watches the page from inside PollKey, where the backend is handed
 * the screen during an edit. The last test calls the key rules directly, without screen or
 * backend.
 */
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "screen/display.h"
#include "screen/keys.h"
#include "screen/number_text.h"
#include "tests/screen/fake_backend.h"

namespace {

// Rows and columns count from 1, and a cell is 8 x 14 pixels: row 25 covers y = 336 to 349, the
// bottom of the screen, and column 10 starts at x = 72.
constexpr int kRow = 25;
constexpr int kColumn = 10;
const std::string kNumeric = "0123456789 .";
const std::string kLetters = "abcdefghijklmnopqrstuvwxyzJ ";

struct Outcome {
    int exit = 0;
    std::string text;
    int cursor = 0;
};

class LineEditorTest : public ::testing::Test {
protected:
    LineEditorTest()
    {
        screen.SetScreenMode(ScreenMode::Graphics);
        screen.SetTextColor(7);
    }

    // Edits `text` at row 25, column 10 with the cursor after the text.
    Outcome Edit(std::string text, const std::vector<std::string>& keys, int width,
                 const std::string& allowed = kLetters)
    {
        // The script must finish with a key that ends the edit; otherwise LineEdit goes on polling
        // until FakeBackend throws. Keys left over mean that it returned too early.
        backend.keys.insert(backend.keys.end(), keys.begin(), keys.end());
        screen.Locate(kRow, kColumn);
        int cursor = static_cast<int>(text.size());
        const int exit = LineEdit(screen, text, allowed, cursor, width);
        EXPECT_TRUE(backend.keys.empty()) << "editing ended before the script";
        return {exit, text, cursor};
    }

    // Also checks that every tone lasts one tick, so callers compare frequencies alone.
    std::vector<float> ToneFrequencies() const
    {
        std::vector<float> frequencies;
        for (const auto& tone : backend.tones) {
            EXPECT_EQ(tone.ticks, 1);
            frequencies.push_back(tone.frequencyHz);
        }
        return frequencies;
    }

    // The status row as the field printed plainly would leave it: no trace
    // of the cursor mark anywhere.
    void ExpectOnlyTheField(const std::string& field)
    {
        FakeBackend otherBackend;
        Screen reference(otherBackend);
        reference.SetScreenMode(ScreenMode::Graphics);
        // Colour 14 is what the edit leaves as foreground; the fixture starts with 7, so a
        // reference printed in that colour would differ.
        reference.SetTextColor(14);
        reference.Locate(kRow, kColumn);
        reference.PrintText(field);
        EXPECT_EQ(screen.PagePixels(0), reference.PagePixels(0));
    }

    // The backend must be declared before the screen, which is built with a reference to it:
    // members are initialised in this order and destroyed in reverse.
    FakeBackend backend;
    Screen screen{backend};
};

TEST_F(LineEditorTest, EnterAtOnceReturnsTheInitialTextUnpadded)
{
    const Outcome out = Edit("12.5", {KeyEnter}, 8, kNumeric);
    EXPECT_EQ(out.exit, kEditEnter);
    EXPECT_EQ(out.text, "12.5");
    EXPECT_EQ(out.cursor, 4);
    EXPECT_EQ(screen.TextForeground(), 14);
    ExpectOnlyTheField("12.5    ");
}

TEST_F(LineEditorTest, EscRestoresAChangedTextThenCancels)
{
    // The first Esc finds a changed text and only puts back the old one; Esc on an unchanged text
    // leaves the editor with an empty string. So cancelling after a change takes two.
    const Outcome restored = Edit("12.5", {"7", KeyEsc, KeyEnter}, 8, kNumeric);
    EXPECT_EQ(restored.exit, kEditEnter);
    EXPECT_EQ(restored.text, "12.5");

    const Outcome cancelled = Edit("12.5", {KeyBackspace, KeyEsc, KeyEsc}, 8, kNumeric);
    EXPECT_EQ(cancelled.exit, kEditEsc);
    EXPECT_EQ(cancelled.text, "");

    const Outcome unchanged = Edit("12.5", {KeyEsc}, 8, kNumeric);
    EXPECT_EQ(unchanged.exit, kEditEsc);
    EXPECT_EQ(unchanged.text, "");
    EXPECT_LE(unchanged.exit, kEditCancelled);
}

TEST_F(LineEditorTest, EscRestoresInsertModeAndPutsTheCursorAtTheEnd)
{
    // Overwrite mode and a cursor at 0 before Esc; after it "x" is inserted
    // at the end of the restored text.
    const Outcome out = Edit("ab", {KeyIns, KeyHome, "z", KeyEsc, "x", KeyEnter}, 6);
    EXPECT_EQ(out.text, "abx");
}

TEST_F(LineEditorTest, F10CancelsWithEmptyText)
{
    const Outcome out = Edit("abc", {"d", KeyF(10)}, 6);
    EXPECT_EQ(out.exit, kEditF10);
    EXPECT_EQ(out.text, "");
}

TEST_F(LineEditorTest, UpAndDownReturnThePaddedField)
{
    const Outcome up = Edit("42", {KeyUp}, 6, kNumeric);
    EXPECT_EQ(up.exit, kEditUp);
    EXPECT_EQ(up.text, "42    ");
    EXPECT_FLOAT_EQ(NumberValue(up.text), 42);

    const Outcome down = Edit("4", {"2", KeyDown}, 6, kNumeric);
    EXPECT_EQ(down.exit, kEditDown);
    EXPECT_EQ(down.text, "42    ");
    EXPECT_GT(down.exit, kEditCancelled);
}

TEST_F(LineEditorTest, EditingKeys)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> keys;
        std::string result;
    };
    // Enter drops blanks after the text but not inside it: "ab" and a space gives "ab", and a c
    // typed next gives "ab c". In "backspace inside" two Lefts put the cursor at 3, so the
    // character at 2 goes and "helo" stays.
    const std::vector<Case> cases = {
        {"backspace at the end", "hello", {KeyBackspace, KeyEnter}, "hell"},
        {"backspace inside", "hello", {KeyLeft, KeyLeft, KeyBackspace, KeyEnter}, "helo"},
        {"backspace at 0 does nothing", "hi", {KeyHome, KeyBackspace, KeyEnter}, "hi"},
        {"del at the cursor", "hello", {KeyHome, KeyDel, KeyEnter}, "ello"},
        {"del past the text", "hello", {KeyDel, KeyEnter}, "hello"},
        {"insert before the text", "ello", {KeyHome, "h", KeyEnter}, "hello"},
        {"overwrite", "hello", {KeyIns, KeyHome, "J", KeyEnter}, "Jello"},
        {"overwrite extends at the end", "ab", {KeyIns, "c", KeyEnter}, "abc"},
        {"end after home", "ab", {KeyHome, KeyEnd, "c", KeyEnter}, "abc"},
        {"ctrl y empties", "hello", {KeyCtrlY, "x", KeyEnter}, "x"},
        {"ctrl q cuts at the cursor", "hello", {KeyHome, KeyRight, KeyRight, KeyCtrlQ, KeyEnter}, "he"},
        {"space after the text", "ab", {" ", KeyEnter}, "ab"},
        {"letter after a space", "ab", {" ", "c", KeyEnter}, "ab c"},
        {"space inside lengthens", "ab", {KeyLeft, " ", KeyEnter}, "a b"},
    };
    for (const Case& c : cases) {
        backend.tones.clear();
        const Outcome out = Edit(c.text, c.keys, 8);
        EXPECT_EQ(out.exit, kEditEnter) << c.name;
        EXPECT_EQ(out.text, c.result) << c.name;
        EXPECT_TRUE(backend.tones.empty()) << c.name;
    }
}

TEST_F(LineEditorTest, InsertIntoAFullFieldPushesTheLastCharacterOut)
{
    const Outcome out = Edit("abcd", {KeyHome, "x", KeyUp}, 4);
    EXPECT_EQ(out.text, "xabc");
    const Outcome entered = Edit("abcd", {KeyHome, "x", KeyEnter}, 4);
    EXPECT_EQ(entered.text, "xabc");
}

TEST_F(LineEditorTest, RightStopsAtTheLastPositionAndTypingPastTheFieldBeeps)
{
    // Five Rights in a field of 3 stop at position 2, where the 9 lands and moves the cursor to 3.
    // The 8 then finds no room, sounds the one 1000 Hz tone and is dropped. The blanks before the
    // 9 stay in the text.
    const Outcome out = Edit("", {KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, "9", "8", KeyEnter}, 3, kNumeric);
    EXPECT_EQ(out.text, "  9");
    EXPECT_EQ(out.cursor, 3);
    EXPECT_EQ(ToneFrequencies(), std::vector<float>{1000});
    ExpectOnlyTheField("  9");
}

TEST_F(LineEditorTest, LettersInANumericPromptAreIgnoredSilentlyAndControlKeysBeep)
{
    // A printable character outside the allowed set does nothing; Tab, PgUp and the control
    // character 1 sound 999 Hz each, hence three tones.
    const Outcome out = Edit("", {"1", "x", "2", KeyTab, KeyPgUp, "\x01", KeyEnter}, 6, kNumeric);
    EXPECT_EQ(out.text, "12");
    EXPECT_EQ(ToneFrequencies(), (std::vector<float>{999, 999, 999}));
}

TEST_F(LineEditorTest, LongInitialTextIsCutToTheField)
{
    const Outcome out = Edit("abcdefgh", {KeyEnter}, 5);
    EXPECT_EQ(out.text, "abcde");
    // The cut text counts as unchanged, so Esc cancels at once.
    EXPECT_EQ(Edit("abcdefgh", {KeyEsc}, 5).exit, kEditEsc);
}

// Samples the cursor cell at every poll so the blinking can be checked.
class SamplingBackend : public FakeBackend {
public:
    struct Sample {
        double seconds;
        int bottom;  // bottom pixel row of the cell at the cursor
        int top;     // top pixel row
    };
    int cursorColumn = 1;
    std::vector<Sample> samples;

    std::string PollKey(const Screen& screen) override
    {
        const auto& pixels = screen.PagePixels(0);
        // Column 12 gives x = 91, the fourth of the cell's eight pixels. The samples are taken
        // before the base class advances the clock and hands out the key.
        const int x = 8 * (cursorColumn - 1) + 3;
        samples.push_back({seconds, pixels[349 * 640 + x], pixels[336 * 640 + x]});
        return FakeBackend::PollKey(screen);
    }
};

// Times at which the bottom of the cell changes, from the samples.
std::vector<double> Toggles(const std::vector<SamplingBackend::Sample>& samples)
{
    std::vector<double> times;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i].bottom != samples[i - 1].bottom) times.push_back(samples[i].seconds);
    return times;
}

TEST(LineEditorMark, BlinksAtTheCursorInBothShapes)
{
    SamplingBackend backend;
    Screen screen(backend);
    screen.SetScreenMode(ScreenMode::Graphics);
    // Field at column 10 with the cursor at 2: the mark's cell is column 12.
    backend.cursorColumn = 12;
    // Each empty string is one poll of at least 1 ms, so 1500 of them watch at least 1.5 s of
    // blinking in either shape.
    std::vector<std::string> script(1500, "");
    script.push_back(KeyIns);
    script.insert(script.end(), 1500, "");
    script.push_back(KeyEnter);
    backend.keys.assign(script.begin(), script.end());

    screen.Locate(25, 10);
    std::string text = "ab";
    int cursor = 2;
    ASSERT_EQ(LineEdit(screen, text, "ab", cursor, 6), kEditEnter);

    // Insert mode first: the two bottom rows only.
    std::vector<SamplingBackend::Sample> insertPart(backend.samples.begin(), backend.samples.begin() + 1500);
    // Sample 1500 belongs to the poll that delivers Ins and is left out of both parts: the mark
    // can't have its new shape there yet.
    std::vector<SamplingBackend::Sample> overwritePart(backend.samples.begin() + 1501, backend.samples.end());
    bool insertShown = false;
    for (const auto& sample : insertPart) {
        EXPECT_EQ(sample.top, 0);
        insertShown |= sample.bottom == 15;
    }
    EXPECT_TRUE(insertShown);
    bool overwriteShown = false;
    for (const auto& sample : overwritePart) {
        EXPECT_EQ(sample.top, sample.bottom);
        overwriteShown |= sample.top == 15;
    }
    EXPECT_TRUE(overwriteShown);

    // 0.15 s on, 0.15 s off, measured with the clock's 1/18.2 s steps.
    const std::vector<double> toggles = Toggles(insertPart);
    ASSERT_GE(toggles.size(), 4u);
    // In steps of 1/18.2 s, about 0.055 s, the 0.15 s are first passed after three steps, 0.165 s.
    // A fourth step gives 0.22 s, still inside the bounds; two steps, 0.11 s, are not.
    for (size_t i = 1; i < toggles.size(); ++i) {
        EXPECT_GT(toggles[i] - toggles[i - 1], 0.14);
        EXPECT_LT(toggles[i] - toggles[i - 1], 0.23);
    }

    // Nothing of the mark is left behind.
    for (int y = 336; y < 350; ++y)
        for (int x = 88; x < 104; ++x) ASSERT_EQ(screen.PagePixels(0)[y * 640 + x], 0) << x << "," << y;
}

TEST(LineEditorMark, MovingTheCursorTakesTheMarkAlong)
{
    FakeBackend backend;
    Screen screen(backend);
    screen.SetScreenMode(ScreenMode::Graphics);
    // The mark is shown when each key arrives (the first poll toggles it on),
    // so every Left and Right would leave a trace if it were not removed.
    backend.Type({KeyLeft, KeyLeft, KeyRight, KeyLeft, KeyIns, KeyRight, KeyRight, KeyEnter});
    screen.Locate(25, 1);
    std::string text = "abc";
    int cursor = 3;
    LineEdit(screen, text, "abc", cursor, 4);
    EXPECT_EQ(cursor, 3);

    FakeBackend otherBackend;
    Screen reference(otherBackend);
    reference.SetScreenMode(ScreenMode::Graphics);
    reference.SetTextColor(14);
    reference.Locate(25, 1);
    reference.PrintText("abc ");
    EXPECT_EQ(screen.PagePixels(0), reference.PagePixels(0));
}

TEST(EditRules, TypingAtTheFieldEndBeepsAndKeepsTheText)
{
    // The field is full with the cursor behind its last character. The tone comes back in the step
    // instead of being sounded, so no backend is needed.
    EditField state = StartEdit("abc", 3, 3);
    const EditStep step = ApplyEditKey(state, "d", "abcd");
    EXPECT_FALSE(step.done);
    EXPECT_EQ(step.toneHz, 1000);
    EXPECT_EQ(state.field, "abc");
    EXPECT_EQ(state.end, 3);
    EXPECT_EQ(state.cursor, 3);
}

}  // namespace
