#pragma once
// ASCII case folding: the letters A to Z lowered, every other code unit kept. For names that are
// matched without regard to case only in ASCII: command words and options, file extensions,
// macro and package names, the order file's section and key names. Portable.
#include <algorithm>
#include <string>
#include <string_view>

namespace vx {

constexpr char16_t AsciiLower(char16_t c) noexcept {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

inline std::u16string AsciiLower(std::u16string_view text) {
    std::u16string lowered(text);
    for (char16_t& c : lowered) c = AsciiLower(c);
    return lowered;
}

inline bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) noexcept {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace vx
