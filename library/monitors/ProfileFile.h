#pragma once
// A reader for INI ("profile") files that gives the results of the system's private-profile
// string functions for the files the monitor table reads:
// - bytes: UTF-16 LE after its byte-order mark FF FE; anything else is text in the ANSI code
//   page, a UTF-8 byte-order mark included (the system does not recognise it, so on the first
//   line it hides a section header);
// - lines end at CR or LF; blanks (tab to CR, ^Z, space) around a line, a name and a value are
//   dropped;
// - "[name]" opens a section (the name runs to the last "]" and loses its blanks); "key=value"
//   splits at the first "="; a line without "=" has no value; comments (";") never match a key;
// - section and key names match without regard to case; the first section of a name and its
//   first key of a name count; keys before any header belong to a section without a name;
// - a value enclosed in a matching pair of " or ' loses the pair; text stops at a NUL.
#include "common/Latin1Text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vx::monitors {

// Turns bytes in the ANSI code page into UTF-16 text (the Windows side passes the system's
// conversion; the portable default reads the bytes as Latin-1).
using AnsiDecoder = std::function<std::u16string(std::string_view)>;

std::u16string DecodeProfileBytes(std::string_view bytes, const AnsiDecoder& ansi = WidenLatin1<char16_t>);

// A 32-bit signed integer in the profile value syntax: an optional sign, then decimal digits,
// or hexadecimal digits after "$", "0x" or "0X". Hexadecimal values up to FFFFFFFF are 32-bit
// patterns ($FFFFFFFF is -1); decimal values must lie in the 32-bit range. Nothing else.
std::optional<std::int32_t> ParseProfileInteger(std::u16string_view text);

class ProfileFile {
public:
    static ProfileFile Parse(std::u16string_view text);

    // The value of a key, or nothing when the section, the key or its "=" is missing.
    std::optional<std::u16string> ReadString(std::u16string_view section, std::u16string_view key) const;
    // The value as an integer; the default when it is missing or not an integer.
    std::int32_t ReadInteger(std::u16string_view section, std::u16string_view key, std::int32_t fallback) const;

private:
    struct Section {
        std::unordered_map<std::u16string, std::optional<std::u16string>> keys;  // by folded name
    };
    std::unordered_map<std::u16string, Section> sections_;  // by folded name
};

}  // namespace vx::monitors
