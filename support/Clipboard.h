#pragma once
// Notes put on the clipboard the way the add-in hands them to the notes view.
#include "common/Raii.h"

#include <cstring>
#include <string>

namespace vx::support {

// Formatted text (RTF) and plain text on the clipboard, an empty one left out. False when the
// clipboard cannot be opened.
inline bool PutNotesOnClipboard(HWND owner, const std::string& rtf, const std::wstring& plain) {
    const OpenedClipboard clipboard(owner);
    if (!clipboard) return false;
    ::EmptyClipboard();
    auto put = [](UINT format, const void* data, std::size_t size) {
        UniqueHglobal memory(::GlobalAlloc(GMEM_MOVEABLE, size));
        if (!memory) return;
        std::memcpy(::GlobalLock(memory.get()), data, size);
        ::GlobalUnlock(memory.get());
        if (::SetClipboardData(format, memory.get())) memory.release();  // the clipboard owns it once set
    };
    if (!rtf.empty()) put(::RegisterClipboardFormatW(L"Rich Text Format"), rtf.c_str(), rtf.size() + 1);
    if (!plain.empty()) put(CF_UNICODETEXT, plain.c_str(), (plain.size() + 1) * sizeof(wchar_t));
    return true;
}

}  // namespace vx::support
