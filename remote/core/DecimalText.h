#pragma once
// Numbers as text in the remote control's labels. Portable.
#include <cstdint>
#include <string>

namespace vx::remote {

// The decimal text of a number ("-12").
std::u16string DecimalText(std::int64_t value);

}  // namespace vx::remote
