#include "tools/databuild/cp437.h"

#include <unicode/normlzr.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cctype>
#include <memory>
#include <stdexcept>

#include "screen/code_page_437_table.h"

namespace {

// Code page 437 bytes from 0x80 on that are Latin letters (Ç to Ü, á to Ñ,
// and ß); the other bytes up there are signs, box drawing and Greek.
bool IsCp437Letter(int code)
{
    return (code >= 0x80 && code <= 0x9A) || (code >= 0xA0 && code <= 0xA5) || code == 0xE1;
}

int Cp437LetterOf(UChar32 c)
{
    for (int code = 0x80; code < 0x100; ++code)
        if (IsCp437Letter(code) && kCodePage437[code] == static_cast<char32_t>(c)) return code;
    return 0;
}

bool IsFileLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) || IsCp437Letter(uint8_t(c)); }

// Any script to Latin, then every Latin letter to its plain ASCII form.
// Building a transliterator compiles its rules, so one is kept for the run.
icu::Transliterator& ToAscii()
{
    static std::unique_ptr<icu::Transliterator> t = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) throw std::runtime_error("ICU transliterator Any-Latin; Latin-ASCII not available");
        return made;
    }();
    return *t;
}

// The plain ASCII form of characters the code page lacks; what ICU cannot
// spell in ASCII is left out.
std::string AsciiOf(icu::UnicodeString run)
{
    ToAscii().transliterate(run);
    std::string out;
    for (int32_t i = 0; i < run.length(); ++i)
        if (run[i] >= 0x20 && run[i] < 0x7F) out += char(run[i]);
    return out;
}

icu::UnicodeString Composed(const std::string& utf8)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out;
    icu::Normalizer::normalize(icu::UnicodeString::fromUTF8(utf8), UNORM_NFC, 0, out, status);
    if (U_FAILURE(status)) throw std::runtime_error("cannot normalise " + utf8);
    return out;
}

}  // namespace

std::string ToCp437(const std::string& utf8)
{
    const icu::UnicodeString text = Composed(utf8);
    std::string out;
    icu::UnicodeString run;  // characters to transliterate together, for their context
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        const int letter = Cp437LetterOf(c);
        if ((c >= 0x20 && c < 0x7F) || letter) {
            out += AsciiOf(run);
            run.remove();
            out += c < 0x7F ? char(c) : char(letter);
        } else {
            run.append(c);
        }
    }
    return out + AsciiOf(run);
}

std::string LostLetters(const std::string& utf8)
{
    const icu::UnicodeString text = Composed(utf8);
    std::string lost;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        if (!u_isalpha(c)) continue;
        std::string one;
        icu::UnicodeString(c).toUTF8String(one);
        bool kept = false;
        for (char b : ToCp437(one)) kept = kept || IsFileLetter(b);
        if (!kept) lost += one;
    }
    return lost;
}

std::string ShortenName(const std::string& text, size_t limit)
{
    if (text.size() <= limit) return text;
    std::string cut = text.substr(0, limit - 1);
    const size_t wordStart = cut.find_last_of(" -/") + 1;  // 0 when there is none
    const bool inWord = IsFileLetter(text[limit - 1]);
    // A word cut to one or two letters keeps only its initial, as in
    // "San Juan de los M."
    if (inWord && wordStart > 0 && cut.size() - wordStart < 3) cut.resize(wordStart + 1);
    while (!cut.empty() && !IsFileLetter(cut.back()) && !std::isdigit(uint8_t(cut.back()))) cut.pop_back();
    return cut + ".";
}

std::string PlainInitial(std::string text)
{
    // Transliterated names such as 'Ajlun start with an apostrophe; the
    // index files them under their first letter.
    while (!text.empty() && (text[0] == '\'' || text[0] == '`')) text.erase(0, 1);
    if (!text.empty() && IsCp437Letter(uint8_t(text[0]))) text = PlainLetters(text.substr(0, 1)) + text.substr(1);
    return text;
}

std::string PlainLetters(const std::string& cp437)
{
    std::string out;
    for (char b : cp437) {
        if (!IsCp437Letter(uint8_t(b))) {
            out += b;
            continue;
        }
        out += AsciiOf(icu::UnicodeString(static_cast<UChar32>(kCodePage437[uint8_t(b)])));
    }
    return out;
}
