#pragma once
// Whole-file reading and ANSI decoding shared by the parts that read their own files.
#include "common/Raii.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

namespace vx {

// Reads the whole file into `bytes`, opened for reading with the given sharing; false when it
// cannot be opened or read (or is 2 GiB or more). `bytes` keeps its memory from call to call.
// A file that becomes shorter while being read gives what was there. With `maxBytes`, a longer
// file gives only its first `maxBytes` bytes, so a caller with a size limit asks for one byte
// more than the limit and never holds more than that.
inline bool ReadWholeFile(const wchar_t* path, DWORD shareMode, std::string& bytes, std::size_t maxBytes = INT_MAX) {
    UniqueFileHandle file(
        ::CreateFileW(path, GENERIC_READ, shareMode, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.get(), &size)) return false;
    const auto length = static_cast<unsigned long long>(size.QuadPart);
    if (length > INT_MAX && maxBytes >= INT_MAX) return false;
    bytes.resize(static_cast<std::size_t>(std::min<unsigned long long>(length, maxBytes)));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        DWORD read = 0;
        if (!::ReadFile(file.get(), bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled), &read, nullptr))
            return false;
        if (read == 0) break;
        filled += read;
    }
    bytes.resize(filled);
    return true;
}

// Bytes in the system's ANSI code page, as UTF-16.
inline std::u16string DecodeAnsiCodePage(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > INT_MAX) return {};
    const int size = static_cast<int>(bytes.size());
    const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(text.data()), length);
    return text;
}

}  // namespace vx
