#pragma once
// Stand-ins for the system's text rules in native tests and fuzz targets: the Windows-1252 code
// page for catalogue files without a byte-order mark, and lower case for ASCII and Latin-1.
#include <array>
#include <ostream>
#include <string>
#include <string_view>

namespace vx::test {

// Windows-1252 as MultiByteToWideChar maps it: 0x80-0x9F per the code page (its five unassigned
// bytes to the C1 controls of the same value), every other byte to the same code point.
inline std::u16string DecodeWindows1252(std::string_view bytes) {
    static constexpr std::array<char16_t, 32> kHighControls{
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::u16string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : static_cast<char16_t>(byte);
    }
    return text;
}

// "A"-"Z" and the Latin-1 capitals U+00C0-U+00DE (not U+00D7) to their small letters.
inline std::u16string Latin1LowerCase(std::u16string_view text) {
    std::u16string lower(text);
    for (auto& c : lower)
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<char16_t>(c + 0x20);
    return lower;
}

// A short ASCII label of a text for the names of parameterised tests: "\\" shown as "/", other
// characters outside printable ASCII as "?", nothing as "(empty)".
inline std::string CaseLabel(std::u16string_view text) {
    if (text.empty()) return "(empty)";
    std::string label;
    for (const char16_t c : text) label += c == u'\\' ? '/' : (c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    return label;
}

}  // namespace vx::test
