#include "remote/win/RemoteWindow.h"

#include "common/WinText.h"
#include "remote/core/RemoteMessages.h"
#include "remote/core/DecimalText.h"
#include "remote/win/HostWorker.h"

#include <cstring>

namespace vx::remote {
namespace {

constexpr int kMargin = 12, kWidth = 620, kRow = 26, kButton = 96;

}  // namespace

bool CopyToClipboard(HWND owner, const std::u16string& text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    UniqueHglobal memory(::GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!memory) return false;
    void* target = ::GlobalLock(memory.get());
    if (!target) return false;
    std::memcpy(target, text.c_str(), bytes);
    ::GlobalUnlock(memory.get());
    const OpenedClipboard clipboard(owner);
    if (!clipboard || !::EmptyClipboard() || !::SetClipboardData(CF_UNICODETEXT, memory.get())) return false;
    memory.release();  // the clipboard owns it now
    return true;
}

RemoteWindow::RemoteWindow(std::vector<std::u16string> addresses) : addresses_(std::move(addresses)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    class_ = UniqueWindowClass(wc);
    const int height = kMargin * 2 + kRow * (4 + static_cast<int>(addresses_.size())) + kMargin * 3;
    RECT bounds{0, 0, kWidth, height};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    ::AdjustWindowRectEx(&bounds, style, FALSE, 0);
    window_.reset(::CreateWindowExW(0, kClassName, AsWide(std::u16string(kRemoteTitle)), style, CW_USEDEFAULT,
                                    CW_USEDEFAULT, bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr,
                                    nullptr, wc.hInstance, this));
}

void RemoteWindow::SetBrowsers(std::size_t count) {
    {
        std::lock_guard lock(mutex_);
        browsers_ = count;
    }
    ::PostMessageW(wnd_, kStateChanged, 0, 0);
}

void RemoteWindow::SetLastCommand(std::u16string text) {
    {
        std::lock_guard lock(mutex_);
        lastCommand_ = std::move(text);
    }
    ::PostMessageW(wnd_, kStateChanged, 0, 0);
}

LRESULT CALLBACK RemoteWindow::Procedure(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<RemoteWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->wnd_ = wnd;
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<RemoteWindow*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
    return self ? self->OnMessage(message, wParam, lParam) : ::DefWindowProcW(wnd, message, wParam, lParam);
}

LRESULT RemoteWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: OnCreate(); return 0;
        case WM_COMMAND: OnCommand(LOWORD(wParam)); return 0;
        case kStateChanged: OnStateChanged(); return 0;
        case WM_DESTROY: ::PostQuitMessage(0); return 0;
        case WM_NCDESTROY:
            ::SetWindowLongPtrW(wnd_, GWLP_USERDATA, 0);
            window_.release();  // gone already; nothing left to destroy
            return ::DefWindowProcW(wnd_, message, wParam, lParam);
        default: return ::DefWindowProcW(wnd_, message, wParam, lParam);
    }
}

HWND RemoteWindow::AddControl(const wchar_t* className, const std::u16string& text, DWORD style, int x, int y,
                              int width, int height, int id) {
    HWND control = ::CreateWindowExW(0, className, AsWide(text), WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                     wnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                     ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return control;
}

void RemoteWindow::OnCreate() {
    int y = kMargin;
    AddControl(L"STATIC", LocalText(AddressesLabel()), SS_LEFT, kMargin, y, kWidth - 2 * kMargin, kRow - 6, -1);
    y += kRow;
    const std::u16string copy = LocalText(CopyButtonLabel());
    for (std::size_t i = 0; i < addresses_.size(); ++i, y += kRow) {
        AddControl(L"EDIT", addresses_[i], WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, kMargin, y,
                   kWidth - 3 * kMargin - kButton, kRow - 4, -1);
        AddControl(L"BUTTON", copy, BS_PUSHBUTTON | WS_TABSTOP, kWidth - kMargin - kButton, y, kButton, kRow - 4,
                   kCopyFirst + static_cast<int>(i));
    }
    y += kMargin;
    browsersLabel_ = AddControl(L"STATIC", u"", SS_LEFT, kMargin, y, kWidth - 2 * kMargin, kRow - 6, -1);
    y += kRow;
    commandLabel_ = AddControl(L"STATIC", u"", SS_LEFT | SS_ENDELLIPSIS, kMargin, y, kWidth - 2 * kMargin, kRow - 6, -1);
    y += kRow + kMargin;
    AddControl(L"BUTTON", LocalText(StopButtonLabel()), BS_PUSHBUTTON | WS_TABSTOP, kWidth - kMargin - kButton, y,
               kButton, kRow, kStop);
    OnStateChanged();
}

void RemoteWindow::OnCommand(int id) {
    if (id == kStop) {
        ::DestroyWindow(wnd_);
    } else if (id >= kCopyFirst && id < kCopyFirst + static_cast<int>(addresses_.size())) {
        CopyToClipboard(wnd_, addresses_[static_cast<std::size_t>(id - kCopyFirst)]);
    }
}

void RemoteWindow::OnStateChanged() {
    std::size_t browsers;
    std::u16string command;
    {
        std::lock_guard lock(mutex_);
        browsers = browsers_;
        command = lastCommand_;
    }
    ::SetWindowTextW(browsersLabel_, AsWide(LocalText(ConnectionsLabel(DecimalText(static_cast<std::int64_t>(browsers))))));
    ::SetWindowTextW(commandLabel_,
                     AsWide(LocalText(LastCommandLabel(command.empty() ? LocalText(NoCommandYetText()) : command))));
}

}  // namespace vx::remote
