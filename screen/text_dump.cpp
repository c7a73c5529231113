/*
 * Turns the code page 437 rows of a screen's visible page into UTF-8 lines, and joins the
 * non-blank ones into one string.
 */
#include "screen/text_dump.h"

#include <string_view>

#include "screen/code_page_437.h"

std::vector<std::string> VisibleTextLines(const Screen& screen)
{
    std::vector<std::string> lines;
    for (const auto& row : screen.VisibleText()) {
        std::string_view bytes(reinterpret_cast<const char*>(row.data()), row.size());
        // Code 0 reads as a blank too, so it is trimmed with the spaces.
        const size_t last = bytes.find_last_not_of(std::string_view(" \0", 2));
        // Trimmed before the conversion, while one byte is still one cell; a blank row stays in
        // the list as an empty line.
        bytes = last == std::string_view::npos ? std::string_view{} : bytes.substr(0, last + 1);
        lines.push_back(Cp437ToUtf8(bytes));
    }
    return lines;
}

std::string ClosingText(const Screen& screen)
{
    if (screen.Mode() != ScreenMode::Text) return {};
    std::string out;
    for (const auto& line : VisibleTextLines(screen))
        if (!line.empty()) out += line + "\n";
    return out;
}
