#pragma once
// The one window idiom of the library and the stand-in host: every window class's procedure is
// RoutedWindowProc<Target> (a dialog's RoutedDialogProc<Target>), its class comes from
// WindowClassOf, and the module handle from ThisModule.
#include <windows.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace vx {

// The module this code is linked into: the library's own when it runs in the library, the
// program's in a program.
inline HINSTANCE ThisModule() noexcept { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

// A window class of this module: its procedure, the arrow cursor, and the background brush
// (none for windows that paint all of their client area).
inline WNDCLASSEXW WindowClassOf(const wchar_t* name, WNDPROC procedure, HBRUSH background = nullptr) noexcept {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = ThisModule();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return wc;
}

// Window procedure of a class whose windows belong to objects of type Target. The object given
// as CreateWindowExW's creation parameter is bound to the window at WM_NCCREATE, so it sees the
// messages sent while the window is created, and receives every message from then on through
// Target::HandleMessage(HWND, UINT, WPARAM, LPARAM); it is unbound at WM_NCDESTROY, which it
// still receives. No C++ error leaves the procedure.
template <typename Target>
LRESULT CALLBACK RoutedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* target = reinterpret_cast<Target*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (!target) return ::DefWindowProcW(window, message, wParam, lParam);
    try {
        return target->HandleMessage(window, message, wParam, lParam);
    } catch (...) {
        return ::DefWindowProcW(window, message, wParam, lParam);  // no error reaches the message loop
    }
}

// Dialog procedure of dialogs whose windows belong to objects of type Target: the object given
// as the dialog's creation parameter is bound at WM_INITDIALOG and receives every message from
// then on through Target::HandleDialogMessage(HWND, UINT, WPARAM, LPARAM), which answers as a
// dialog procedure does (nonzero when it handled the message). No C++ error leaves the procedure.
template <typename Target>
INT_PTR CALLBACK RoutedDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    auto* target = reinterpret_cast<Target*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    if (message == WM_NCDESTROY) ::SetWindowLongPtrW(dialog, DWLP_USER, 0);
    if (!target) return FALSE;
    try {
        return target->HandleDialogMessage(dialog, message, wParam, lParam);
    } catch (...) {
        return FALSE;  // no error reaches the dialog manager
    }
}

}  // namespace vx
