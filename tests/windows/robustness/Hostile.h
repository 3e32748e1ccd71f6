#pragma once
// Hostile inputs shared by the robustness tests: window handles that name no live window, object
// handles the library never gave out, 1 MB texts and texts with lone surrogates, and a closer that
// presses away the library's message boxes so that a test is never left waiting on one.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace vx::test {

constexpr size_t kHugeLength = size_t{1} << 20;  // code units, 2 MB of UTF-16

inline std::wstring HugeText() { return std::wstring(kHugeLength, L'x'); }

// A 1 MB path of nested folders below a folder that does not exist.
inline std::wstring HugePath() {
    std::wstring path = L"C:\\vx-no-such-folder";
    while (path.size() < kHugeLength) path += L"\\d";
    return path;
}

// Lone high and low surrogates, and a high surrogate as the last unit.
inline const std::wstring& LoneSurrogates() {
    static const std::wstring text = std::wstring(L"a") + wchar_t(0xD800) + L"b" + wchar_t(0xDC00) + L"c" + wchar_t(0xDBFF);
    return text;
}

// A handle value that names no window: a freshly destroyed window's handle.
inline HWND DestroyedWindow() {
    HWND wnd = ::CreateWindowExW(0, L"STATIC", L"gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ::DestroyWindow(wnd);
    return wnd;
}

inline HWND GarbageWindow() { return reinterpret_cast<HWND>(std::uintptr_t{0x7ff3a5c1}); }

// Object handles that no create export returned.
constexpr std::uint64_t kGarbageHandles[] = {1, 0x7ff3a5c1, 0xFFFFFFFFFFFFFFFFull, 0xDEADBEEFDEADBEEFull};

// Presses IDOK (or closes) every dialog box of this process that appears while it lives.
class BoxCloser {
public:
    BoxCloser() : thread_([this] { Run(); }) {}
    BoxCloser(const BoxCloser&) = delete;
    BoxCloser& operator=(const BoxCloser&) = delete;
    ~BoxCloser() {
        stop_ = true;
        thread_.join();
    }
    int Closed() const { return closed_; }

private:
    static BOOL CALLBACK CloseIfBox(HWND wnd, LPARAM self) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(wnd, &process);
        wchar_t name[16];
        if (process == ::GetCurrentProcessId() && ::GetClassNameW(wnd, name, 16) && std::wstring(name) == L"#32770" &&
            ::IsWindowVisible(wnd)) {
            ::PostMessageW(wnd, WM_COMMAND, IDOK, 0);
            ++reinterpret_cast<BoxCloser*>(self)->closed_;
        }
        return TRUE;
    }
    void Run() {
        while (!stop_) {
            ::EnumWindows(CloseIfBox, reinterpret_cast<LPARAM>(this));
            ::Sleep(50);
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<int> closed_{0};
    std::thread thread_;
};

}  // namespace vx::test
