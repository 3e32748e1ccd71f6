#pragma once
// Window queries shared by the activation guard and the focus pulse.
#include <windows.h>

#include <string>

namespace vx {

// Class name with room for 130 characters including the terminator; empty for a non-window.
inline std::wstring GetWindowClassName(HWND wnd) {
    wchar_t name[130];
    int length = ::GetClassNameW(wnd, name, 130);
    return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

inline bool IsSlideShowClass(HWND wnd) { return GetWindowClassName(wnd) == L"screenClass"; }

inline bool BelongsToThisProcess(HWND wnd) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(wnd, &process);
    return process != 0 && process == ::GetCurrentProcessId();
}

// Dispatches every message waiting in the calling thread's queue until it is empty, in the wide
// or ANSI form that the target window uses.
inline void DispatchPendingMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        const bool unicode = msg.hwnd == nullptr || ::IsWindowUnicode(msg.hwnd);
        const BOOL got = unicode ? ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)
                                 : ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
        if (!got) break;
        if (msg.message == WM_QUIT) {
            // The host's own loop must still see its quit request.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::TranslateMessage(&msg);
        if (unicode)
            ::DispatchMessageW(&msg);
        else
            ::DispatchMessageA(&msg);
    }
}

}  // namespace vx
