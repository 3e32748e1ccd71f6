#pragma once
// Result types of the library's exports, and the rule that no error leaves an export.
//
// Every export returns its result as an explicit 64-bit value so that the caller reads the
// documented widening whatever the compiler leaves in the upper half of RAX:
// 16-bit booleans read 0xFFFF or 0, 32-bit booleans 0xFFFFFFFF or 0, 32-bit integers are
// zero-extended. Each result kind of the export table has a type of its own, so that a
// definition returning another kind than its row does not compile against the generated
// prototypes (library/VistaplxExports.h, where VX_EXPORT is defined).
#include <cstdint>
#include <cstring>
#include <string>

namespace vx {

enum class ResultKind { Bool16, Bool32, Int32, WindowHandle, ObjectHandle };

// The whole result register. It reads as a 64-bit number, which is how callers that check the
// widening see it; it is returned in RAX like a plain 64-bit integer.
template <ResultKind Kind>
struct ExportResult {
    std::uint64_t Register;
    constexpr operator std::uint64_t() const noexcept { return Register; }
};

using Bool16Result = ExportResult<ResultKind::Bool16>;
using Bool32Result = ExportResult<ResultKind::Bool32>;
using Int32Result = ExportResult<ResultKind::Int32>;
using WindowHandleResult = ExportResult<ResultKind::WindowHandle>;
using ObjectHandleResult = ExportResult<ResultKind::ObjectHandle>;

constexpr Bool16Result Bool16(bool value) noexcept { return {value ? 0xFFFFu : 0u}; }
constexpr Bool32Result Bool32(bool value) noexcept { return {value ? 0xFFFFFFFFu : 0u}; }
constexpr Int32Result Int32(std::int32_t value) noexcept { return {static_cast<std::uint32_t>(value)}; }
constexpr WindowHandleResult WindowHandle(std::uint64_t value) noexcept { return {value}; }
constexpr ObjectHandleResult ObjectHandle(std::uint64_t value) noexcept { return {value}; }

// Runs an export's body (the generated exports do, scripts/gen_exports.py); any C++ exception
// ends it with the export's failure result. The body must give the same kind of result.
template <ResultKind Kind, typename Body>
ExportResult<Kind> Guarded(ExportResult<Kind> failure, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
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
inline Int32Result CopyTextResult(const std::u16string& text, wchar_t* buffer) noexcept {
    if (buffer) {
        std::memcpy(buffer, text.data(), text.size() * sizeof(char16_t));
        buffer[text.size()] = L'\0';
    }
    return Int32(static_cast<std::int32_t>(text.size()));
}

}  // namespace vx
