#pragma once
// A number as decimal text ("-12"), for labels, journal lines and files. Portable.
#include "common/Latin1Text.h"

#include <cstdint>
#include <string>

namespace vx {

inline std::u16string DecimalText(std::int64_t value) { return WidenLatin1(std::to_string(value)); }

}  // namespace vx
