#pragma once
// Windows that stand for the host's slide-show windows: class "screenClass" (or any other
// class name), with a procedure that counts the messages reaching it.
#include "common/Raii.h"
#include "support/MessagePump.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {

constexpr UINT kEchoMessage = WM_APP + 7;  // answered with 4242 by the window's own procedure

struct MessageLog {
    std::map<UINT, int> counts;
    int Count(UINT message) const {
        auto it = counts.find(message);
        return it == counts.end() ? 0 : it->second;
    }
};

class TestWindows {
public:
    // Registers a window class with the counting procedure.
    explicit TestWindows(const wchar_t* className = L"screenClass") : className_(className) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &TestWindows::CountingProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = className;
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
        class_ = UniqueWindowClass(wc);
    }

    HWND Create(int x = 0, int y = 0, int w = 200, int h = 150) {
        auto log = std::make_unique<MessageLog>();
        HWND wnd = ::CreateWindowExW(0, className_.c_str(), L"show", WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr,
                                     nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(log.get()));
        logs_.push_back(std::move(log));
        windows_.emplace_back(wnd);
        return wnd;
    }

    static MessageLog& Log(HWND wnd) { return *reinterpret_cast<MessageLog*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA)); }
    static void Reset(HWND wnd) { Log(wnd).counts.clear(); }

    static LRESULT CALLBACK CountingProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (auto* log = reinterpret_cast<MessageLog*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA))) ++log->counts[message];
        if (message == kEchoMessage) return 4242;
        return ::DefWindowProcW(wnd, message, wParam, lParam);
    }

private:
    std::wstring className_;
    UniqueWindowClass class_;
    std::vector<std::unique_ptr<MessageLog>> logs_;  // outlive the windows, which are destroyed first
    std::vector<UniqueHwnd> windows_;
};

// Dispatches this thread's messages until the window next receives WM_SETFOCUS: the time that
// took, or -1 when none arrived within the limit.
inline long long MillisecondsUntilFocus(HWND wnd, DWORD limitMs) {
    const int before = TestWindows::Log(wnd).Count(WM_SETFOCUS);
    const ULONGLONG start = ::GetTickCount64();
    while (::GetTickCount64() - start < limitMs) {
        support::PumpFor(10);
        if (TestWindows::Log(wnd).Count(WM_SETFOCUS) > before) return static_cast<long long>(::GetTickCount64() - start);
    }
    return -1;
}

}  // namespace vx::test
