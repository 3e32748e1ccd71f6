#pragma once
// The programs' integer conversion of command-line texts.
#include "common/AsciiCase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx::hostcontrol {

// Leading spaces, an optional sign, then decimal digits or hexadecimal digits after "$", "x",
// "X", "0x" or "0X", with nothing left over. Decimal values must fit in 32 signed bits;
// hexadecimal values may have at most eight significant digits, read as 32 signed bits.
std::optional<std::int32_t> TextToInteger(std::u16string_view text);

}  // namespace vx::hostcontrol
