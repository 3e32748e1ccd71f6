#pragma once
// Conversions between the Windows wide strings and the core's std::u16string.
// On Windows wchar_t is a UTF-16 code unit, so the conversions only reinterpret.
#include <cstring>
#include <cwchar>
#include <string>

namespace vx {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 code units");

// A text argument of an export: null reads as empty.
inline std::u16string FromWide(const wchar_t* text) {
    if (!text) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(text), std::wcslen(text));
}

inline std::u16string FromWide(const std::wstring& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

inline std::wstring ToWide(const std::u16string& text) {
    return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

inline const wchar_t* AsWide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

}  // namespace vx
