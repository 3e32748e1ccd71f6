#pragma once
// Types into the dialogs of this process as a user does: real keyboard and mouse input (SendInput) to the
// foreground window, from the script's thread while the calling thread sits in the dialog's
// modal loop; and what a user then sees: the focused control, the texts of controls.
#include "common/Raii.h"
#include "support/FileDialogDriver.h"

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace vx::support {

// The control that has the keyboard focus in the dialog's thread.
inline HWND FocusOf(HWND dialog) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

inline int IdOf(HWND control) { return control ? ::GetDlgCtrlID(control) : 0; }

// Keys for the foreground dialog. The script's thread shares the dialog thread's input state
// while it types, so it can tell when the dialog has taken its keys: every batch ends with F24
// (which no dialog uses), whose toggle state flips when the dialog's thread takes it from the
// queue, after everything typed before it.
class Keyboard {
public:
    explicit Keyboard(HWND dialog)
        : dialog_(dialog), own_(::GetCurrentThreadId()), dialogThread_(::GetWindowThreadProcessId(dialog, nullptr)) {
        MSG ignored;
        ::PeekMessageW(&ignored, nullptr, 0, 0, PM_NOREMOVE);  // a message queue for this thread
        attached_ = ::AttachThreadInput(own_, dialogThread_, TRUE) != FALSE;
        ::SetForegroundWindow(dialog_);
        WaitUntil([&] { return ::GetForegroundWindow() == dialog_; }, 5000);
    }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;
    ~Keyboard() {
        if (attached_) ::AttachThreadInput(own_, dialogThread_, FALSE);
    }

    // A key with modifiers held, e.g. Tap('A', {VK_MENU}) for Alt+A.
    Keyboard& Tap(WORD key, std::initializer_list<WORD> modifiers = {}) {
        std::vector<INPUT> inputs;
        for (WORD modifier : modifiers) inputs.push_back(Virtual(modifier, 0));
        inputs.push_back(Virtual(key, 0));
        inputs.push_back(Virtual(key, KEYEVENTF_KEYUP));
        for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
            inputs.push_back(Virtual(*it, KEYEVENTF_KEYUP));
        Send(inputs);
        return *this;
    }

    // Characters as typed.
    Keyboard& Type(const std::wstring& text) {
        std::vector<INPUT> inputs;
        for (wchar_t c : text) {
            inputs.push_back(Unicode(c, 0));
            inputs.push_back(Unicode(c, KEYEVENTF_KEYUP));
        }
        Send(inputs);
        return *this;
    }

    // Replaces the text of the focused box: Home, Shift+End, then the new text.
    Keyboard& Retype(const std::wstring& text) {
        Tap(VK_HOME);
        Tap(VK_END, {VK_SHIFT});
        return Type(text);
    }

    Keyboard& Alt(wchar_t letter) { return Tap(static_cast<WORD>(::VkKeyScanW(letter) & 0xFF), {VK_MENU}); }

    // A left click at a point of the virtual desktop, taken in order with the keys.
    Keyboard& Click(POINT screen) {
        ::SetCursorPos(screen.x, screen.y);
        std::vector<INPUT> inputs(2);
        for (INPUT& input : inputs) input.type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        Send(inputs);
        return *this;
    }

    // Whether the last keys were seen taken (false: only the pause after them could be waited for).
    bool Confirmed() const { return confirmed_; }

private:
    static INPUT Virtual(WORD key, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = flags;
        return input;
    }
    static INPUT Unicode(wchar_t c, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = c;
        input.ki.dwFlags = KEYEVENTF_UNICODE | flags;
        return input;
    }
    static bool MarkerToggled() { return (::GetKeyState(VK_F24) & 1) != 0; }

    void Send(std::vector<INPUT>& inputs) {
        const bool before = MarkerToggled();
        inputs.push_back(Virtual(VK_F24, 0));
        inputs.push_back(Virtual(VK_F24, KEYEVENTF_KEYUP));
        ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        // Keys that close the dialog leave the marker to a thread that no longer takes input.
        confirmed_ = attached_ && WaitUntil([&] { return MarkerToggled() != before || !::IsWindowVisible(dialog_); },
                                            10000);
        // What the keys started (a message sent or posted on) is done when the dialog answers.
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(dialog_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
    }

    HWND dialog_;
    DWORD own_;
    DWORD dialogThread_;
    bool attached_ = false;
    bool confirmed_ = false;
};

// The items of a list box.
inline std::vector<std::wstring> ListItems(HWND list) {
    std::vector<std::wstring> items;
    const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring text(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        items.push_back(text);
    }
    return items;
}

// The texts of the dialog's buttons and labels that their controls cut off, as the control's
// font draws them: a button's on one line inside its edges (wrapped when it is multiline), a
// label's wrapped to its width.
inline std::vector<std::wstring> TextsCutOff(HWND dialog) {
    std::vector<std::wstring> cut;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring text = TextOf(child);
        const bool button = ClassOf(child) == L"Button";
        if (text.empty() || (!button && ClassOf(child) != L"Static")) continue;
        RECT client{};
        ::GetClientRect(child, &client);
        vx::UniqueWindowDc dc(child);
        const vx::SelectedObject font(dc.get(), reinterpret_cast<HFONT>(::SendMessageW(child, WM_GETFONT, 0, 0)));
        const int edges = button ? 2 * ::GetSystemMetrics(SM_CXEDGE) + 4 : 0;
        RECT needed{0, 0, client.right - edges, 0};
        const bool wraps = !button || (::GetWindowLongW(child, GWL_STYLE) & BS_MULTILINE);
        ::DrawTextW(dc.get(), text.c_str(), -1, &needed, DT_CALCRECT | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
        if (needed.right > client.right - edges || needed.bottom > client.bottom) cut.push_back(text);
    }
    return cut;
}

// The texts of the dialog's controls of one window class, in tab order; empty texts left out.
inline std::vector<std::wstring> ControlTexts(HWND dialog, const wchar_t* className) {
    std::vector<std::wstring> texts;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (ClassOf(child) == className && !TextOf(child).empty()) texts.push_back(TextOf(child));
    return texts;
}

}  // namespace vx::support
