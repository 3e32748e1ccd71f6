#pragma once
// Drives the standard file dialogs of this process from a background thread while the calling
// thread sits in the dialog's modal loop: finds the dialog, reads it, types a file name and
// presses its buttons as the user would.
#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vx::support {

inline std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

inline std::wstring TextOf(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(length + 1, L'\0');
    text.resize(::GetWindowTextW(window, text.data(), length + 1));
    return text;
}

// The visible top-level dialogs (class "#32770") of this process.
inline std::vector<HWND> ProcessDialogs() {
    std::vector<HWND> found;
    ::EnumWindows(
        [](HWND window, LPARAM out) -> BOOL {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            if (process == ::GetCurrentProcessId() && ::IsWindowVisible(window) && ClassOf(window) == L"#32770")
                reinterpret_cast<std::vector<HWND>*>(out)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Polls until `condition` holds or the time is up; returns the condition's last answer.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 30000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// A dialog of this process other than `other`, once one is shown.
inline HWND WaitForDialog(HWND other = nullptr, int timeoutMs = 30000) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND dialog : ProcessDialogs())
                if (dialog != other) found = dialog;
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

inline bool WaitForClose(HWND dialog, int timeoutMs = 30000) {
    return WaitUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, timeoutMs);
}

inline HWND FindDescendant(HWND parent, const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        HWND found;
    } search{className, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            if (ClassOf(child) != s.className) return TRUE;
            s.found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The file-name box: the combo box cmb13 of the Explorer-style dialog (Wine 8's too, a
// ComboBoxEx32), or the plain edit edt1 of the older dialog template.
inline HWND FileNameControl(HWND dialog) {
    if (HWND combo = ::GetDlgItem(dialog, cmb13)) return combo;
    return ::GetDlgItem(dialog, edt1);
}

inline bool TypeFileName(HWND dialog, const std::wstring& name) {
    HWND box = FileNameControl(dialog);
    return box && ::SetWindowTextW(box, name.c_str());
}

// Presses a button as a click does; the dialog gets WM_COMMAND with the id and BN_CLICKED.
inline void Press(HWND dialog, int id) {
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// The texts of the file-type list (cmb1) and the one selected.
// What became of a name typed into a dialog that answers it with a message box.
struct BoxAnswered {
    bool boxShown = false;
    bool dialogStayedOpen = false;
};

// Types the name into the next dialog and presses OK, answers the message box that follows with
// `answer`, then cancels the dialog.
inline BoxAnswered TypeNameAnswerTheBoxAndCancel(const std::wstring& name, int answer) {
    BoxAnswered seen;
    HWND dialog = WaitForDialog();
    if (!dialog) return seen;
    TypeFileName(dialog, name);
    Press(dialog, IDOK);
    HWND box = WaitForDialog(dialog, 10000);
    if (!box) return seen;
    seen.boxShown = true;
    Press(box, answer);
    WaitForClose(box);
    seen.dialogStayedOpen = ::IsWindowVisible(dialog);
    Press(dialog, IDCANCEL);
    return seen;
}

struct FileTypes {
    std::vector<std::wstring> entries;
    int selected = -1;
};

inline FileTypes FileTypesOf(HWND dialog) {
    FileTypes types;
    HWND combo = ::GetDlgItem(dialog, cmb1);
    const LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring text(::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) + 1, L'\0');
        text.resize(::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data())));
        types.entries.push_back(text);
    }
    types.selected = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    return types;
}

// The names that the dialog's file list shows.
inline std::vector<std::wstring> ListedNames(HWND dialog) {
    std::vector<std::wstring> names;
    HWND list = FindDescendant(dialog, WC_LISTVIEWW);
    if (!list) return names;
    const LRESULT count = ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH] = {};
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = MAX_PATH;
        ::SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
        names.push_back(text);
    }
    return names;
}

// Runs `script` on its own thread. Whatever the script leaves open is cancelled afterwards, so a
// failing script cannot keep the calling thread in a dialog. The destructor waits for the thread.
class DialogScript {
public:
    explicit DialogScript(std::function<void()> script)
        : thread_([script = std::move(script)] {
              script();
              WaitUntil(
                  [] {
                      const auto open = ProcessDialogs();
                      for (HWND dialog : open) Press(dialog, IDCANCEL);
                      return open.empty();
                  },
                  30000);
          }) {}
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;
    ~DialogScript() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace vx::support
