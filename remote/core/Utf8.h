#pragma once
// UTF-8 and UTF-16 conversions for the remote control's network texts, and numbers as text.
// Portable.
#include <cstdint>
#include <string>
#include <string_view>

namespace vx::remote {

// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Malformed sequences become U+FFFD.
std::u16string FromUtf8(std::string_view text);

// The decimal text of a number ("-12").
std::u16string DecimalText(std::int64_t value);

}  // namespace vx::remote
