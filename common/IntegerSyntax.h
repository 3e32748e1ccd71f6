#pragma once
// Integer texts of 32 bits, one parser for every reader. Portable.
//
// An optional sign, then decimal digits, or hexadecimal digits after a prefix, with nothing left
// over. Decimal values must fit in 32 signed bits; hexadecimal values may have at most eight
// significant digits and are read as a 32-bit pattern, which a "-" negates in 32-bit arithmetic.
// What differs between readers is named in IntegerSyntax.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vx {

enum class HexPrefixes {
    None,            // decimal only
    ZeroX,           // "0x", "0X"
    DollarOrZeroX,   // "$", "0x", "0X"
    DollarXOrZeroX,  // "$", "x", "X", "0x", "0X"
};

struct IntegerSyntax {
    bool leadingSpaces;  // spaces (U+0020 only) before the sign are skipped
    HexPrefixes hexPrefixes;
};

// The programs' conversion of command-line texts.
inline constexpr IntegerSyntax kProgramIntegerSyntax{true, HexPrefixes::DollarXOrZeroX};
// The monitor order file's values, which come trimmed.
inline constexpr IntegerSyntax kOrderFileIntegerSyntax{false, HexPrefixes::DollarOrZeroX};

std::optional<std::int32_t> ParseInteger(std::u16string_view text, IntegerSyntax syntax);

}  // namespace vx
