#pragma once
// ASCII case folding: the letters A to Z lowered, every other code unit kept. For names that are
// matched without regard to case only in ASCII: command words and options, file extensions,
// macro and package names, the order file's section and key names. Portable.
#include <algorithm>
#include <concepts>
#include <string>
#include <string_view>

namespace vx {

// Narrow text (HTTP header names and values) and UTF-16 text fold alike.
template <typename Char>
    requires std::same_as<Char, char> || std::same_as<Char, char16_t>
constexpr Char AsciiLower(Char c) noexcept {
    return (c >= Char('A') && c <= Char('Z')) ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

inline std::u16string AsciiLower(std::u16string_view text) {
    std::u16string lowered(text);
    for (char16_t& c : lowered) c = AsciiLower(c);
    return lowered;
}

template <typename Char>
    requires std::same_as<Char, char> || std::same_as<Char, char16_t>
bool EqualsIgnoringAsciiCase(std::basic_string_view<Char> a, std::basic_string_view<Char> b) noexcept {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](Char x, Char y) { return AsciiLower(x) == AsciiLower(y); });
}
inline bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) noexcept {
    return EqualsIgnoringAsciiCase<char16_t>(a, b);
}
inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    return EqualsIgnoringAsciiCase<char>(a, b);
}

}  // namespace vx
