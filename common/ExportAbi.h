#pragma once
// Result widths of the library's exports, and the rule that no error leaves an export.
//
// Every export returns its result as an explicit 64-bit value so that the caller reads the
// documented widening whatever the compiler leaves in the upper half of RAX:
// 16-bit booleans read 0xFFFF or 0, 32-bit booleans 0xFFFFFFFF or 0, 32-bit integers are
// zero-extended.
#include <cstdint>
#include <cstring>
#include <string>

#define VX_EXPORT extern "C" __declspec(dllexport)

namespace vx {

using ExportResult = std::uint64_t;

constexpr ExportResult Bool16(bool value) noexcept { return value ? 0xFFFFu : 0u; }
constexpr ExportResult Bool32(bool value) noexcept { return value ? 0xFFFFFFFFu : 0u; }
constexpr ExportResult Int32(std::int32_t value) noexcept { return static_cast<std::uint32_t>(value); }

// Runs an export's body; any C++ exception ends it with the neutral result.
template <typename Body>
ExportResult Guarded(ExportResult neutral, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return neutral;
    }
}

template <typename Body>
void GuardedVoid(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

// Text result convention: the whole text and a NUL go into the caller's buffer (when there
// is one); the result is the length in UTF-16 code units without the NUL.
inline ExportResult CopyTextResult(const std::u16string& text, wchar_t* buffer) noexcept {
    if (buffer) {
        std::memcpy(buffer, text.data(), text.size() * sizeof(char16_t));
        buffer[text.size()] = L'\0';
    }
    return Int32(static_cast<std::int32_t>(text.size()));
}

}  // namespace vx
