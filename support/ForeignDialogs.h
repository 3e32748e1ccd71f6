#pragma once
// The add-in's dialogs as they open in the stand-in host's process, found and driven from
// another process as a user would: real keys to the foreground dialog, texts read back.
#include "support/KeyboardDriver.h"

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vx::support {

// The text of a control of another process: asked with WM_GETTEXT, since GetWindowText does not
// ask other processes' windows and an edit box keeps its text to itself.
inline std::wstring ForeignText(HWND control) {
    DWORD_PTR length = 0;
    if (!control || !::SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length)) return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, 5000, &copied);
    text.resize(copied);
    return text;
}

// The visible top-level windows of other processes that `wanted` accepts, in z-order.
inline std::vector<HWND> ForeignWindows(const std::function<bool(HWND)>& wanted) {
    struct Search {
        const std::function<bool(HWND)>& wanted;
        std::vector<HWND> found;
    } search{wanted, {}};
    ::EnumWindows(
        [](HWND wnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD process = 0;
            ::GetWindowThreadProcessId(wnd, &process);
            if (process != ::GetCurrentProcessId() && ::IsWindowVisible(wnd) && s->wanted(wnd)) s->found.push_back(wnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first visible top-level window of this class in another process, or null.
inline HWND ForeignWindowOfClass(const std::wstring& className) {
    const std::vector<HWND> windows = ForeignWindows([&](HWND wnd) { return ClassOf(wnd) == className; });
    return windows.empty() ? nullptr : windows.front();
}

// The visible dialog (class "#32770") with this title in another process, or null.
inline HWND ForeignDialog(const std::wstring& title) {
    const std::vector<HWND> dialogs =
        ForeignWindows([&](HWND wnd) { return ClassOf(wnd) == L"#32770" && TextOf(wnd) == title; });
    return dialogs.empty() ? nullptr : dialogs.front();
}

inline HWND WaitForForeignDialog(const std::wstring& title, int timeoutMs = 30000) {
    HWND dialog = nullptr;
    WaitUntil([&] { return (dialog = ForeignDialog(title)) != nullptr; }, timeoutMs);
    return dialog;
}

// Runs `script` on its own thread while the calling thread makes the call that opens the dialog;
// a dialog of that title the script left open is cancelled afterwards, so a failing script
// cannot keep the host waiting. The destructor waits for the thread.
class ForeignDialogScript {
public:
    ForeignDialogScript(std::wstring title, std::function<void(HWND dialog)> script)
        : thread_([title = std::move(title), script = std::move(script)] {
              if (HWND dialog = WaitForForeignDialog(title)) script(dialog);
              WaitUntil(
                  [&] {
                      HWND open = ForeignDialog(title);
                      if (open) ::PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
                      return open == nullptr;
                  },
                  10000);
          }) {}
    ForeignDialogScript(const ForeignDialogScript&) = delete;
    ForeignDialogScript& operator=(const ForeignDialogScript&) = delete;
    ~ForeignDialogScript() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace vx::support
