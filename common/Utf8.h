#pragma once
// UTF-8 to and from UTF-16. Portable.
#include <string>
#include <string_view>

namespace vx {

// Strict UTF-8: overlong forms, surrogates and values above U+10FFFF are malformed; each byte that
// does not start a well-formed sequence becomes one U+FFFD.
std::u16string Utf16FromUtf8(std::string_view bytes);

// Unpaired surrogates become U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace vx
