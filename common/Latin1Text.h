#pragma once
// One byte for one code unit: Latin-1 bytes widened to UTF-16 (or wide) text, and UTF-16 (or
// wide) text narrowed to ASCII. For texts that are ASCII or Latin-1 by construction (numbers,
// addresses, exception texts) and for diagnostics; other text goes through UTF-8 or the
// system's code pages. Portable.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

template <typename Unit>
concept WideCodeUnit = std::same_as<Unit, char16_t> || std::same_as<Unit, wchar_t>;

// Each byte as the code unit of the same number: Latin-1 is the first 256 code points.
template <WideCodeUnit Unit = char16_t>
std::basic_string<Unit> WidenLatin1(std::string_view bytes) {
    std::basic_string<Unit> text(bytes.size(), Unit{});
    for (std::size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<Unit>(static_cast<unsigned char>(bytes[i]));
    return text;
}

namespace detail {
template <WideCodeUnit Unit>
std::string NarrowToAscii(std::basic_string_view<Unit> text, char forOthers) {
    std::string narrow(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) narrow[i] = static_cast<std::uint32_t>(text[i]) < 0x80 ? static_cast<char>(text[i]) : forOthers;
    return narrow;
}
}  // namespace detail

// Each unit below 0x80 as its byte and every other unit as `forOthers`: the caller says what
// becomes of a character that is not ASCII.
inline std::string NarrowToAscii(std::u16string_view text, char forOthers) {
    return detail::NarrowToAscii(text, forOthers);
}
inline std::string NarrowToAscii(std::wstring_view text, char forOthers) { return detail::NarrowToAscii(text, forOthers); }

}  // namespace vx
