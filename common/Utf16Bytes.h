#pragma once
// UTF-16 text from bytes (files that begin with a UTF-16 byte-order mark). Portable.
#include <string>
#include <string_view>

namespace vx {

enum class ByteOrder { LittleEndian, BigEndian };

// Two bytes a code unit, in the given order; an odd last byte is no character. Every unit is
// kept, NUL included.
inline std::u16string Utf16FromBytes(std::string_view bytes, ByteOrder order) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t unit = 0; unit < text.size(); ++unit) {
        const auto first = static_cast<unsigned char>(bytes[2 * unit]);
        const auto second = static_cast<unsigned char>(bytes[2 * unit + 1]);
        text[unit] = static_cast<char16_t>(order == ByteOrder::BigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return text;
}

// The text before its first NUL, or all of it.
constexpr std::u16string_view UpToNul(std::u16string_view text) noexcept { return text.substr(0, text.find(u'\0')); }

}  // namespace vx
