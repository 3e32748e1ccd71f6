#pragma once
// The remote control's window: the pairing address of every listening address with a Copy
// button, the number of connected browsers, the last command and its result, and Stop.
// Closing it (or Stop) ends the message loop and with it the server.
#include "common/Raii.h"

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

namespace vx::remote {

class RemoteWindow {
public:
    static constexpr wchar_t kClassName[] = L"VistaplexRemoteWindow";
    explicit RemoteWindow(std::vector<std::u16string> addresses);
    HWND get() const noexcept { return window_.get(); }

    // From any thread: the window shows the new state soon after.
    void SetBrowsers(std::size_t count);
    void SetLastCommand(std::u16string text);

private:
    static constexpr UINT kStateChanged = WM_APP + 1;
    static constexpr int kCopyFirst = 100, kStop = 2;

    static LRESULT CALLBACK Procedure(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCreate();
    void OnCommand(int id);
    void OnStateChanged();
    HWND AddControl(const wchar_t* className, const std::u16string& text, DWORD style, int x, int y, int width,
                    int height, int id);

    std::vector<std::u16string> addresses_;
    UniqueWindowClass class_;
    HWND wnd_ = nullptr;  // set at WM_NCCREATE, before window_ holds it
    HWND browsersLabel_ = nullptr;
    HWND commandLabel_ = nullptr;
    std::mutex mutex_;  // guards the two fields below
    std::size_t browsers_ = 0;
    std::u16string lastCommand_;
    UniqueHwnd window_;
};

// Puts the text on the clipboard; false when the clipboard cannot be had.
bool CopyToClipboard(HWND owner, const std::u16string& text);

}  // namespace vx::remote
