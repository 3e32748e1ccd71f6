#pragma once
// The texts the exports hand back: copied into the caller's buffer, and the core's version.
#include <cstdint>
#include <string>
#include <string_view>

namespace vx::addin {

// As much of the text as fits into the caller's buffer of `capacity` UTF-16 code units with its
// NUL (nothing without a buffer); the result is the whole text's length, so that a caller whose
// buffer was too small can ask again with a larger one.
std::int32_t CopyTextFitting(std::u16string_view text, char16_t* buffer, std::int32_t capacity);

// The version the add-in core was built as: the project's one version number, which the package's
// loader was generated with too.
std::u16string AddInVersion();
// The whole text and its NUL copied into the caller's buffer of `capacity` UTF-16 code units; the
// result is the text's length without the NUL. When it does not fit, or there is no buffer, the
// buffer is left untouched and the result is 0.
std::int32_t CopyWholeText(std::u16string_view text, char16_t* buffer, std::int32_t capacity);

}  // namespace vx::addin
