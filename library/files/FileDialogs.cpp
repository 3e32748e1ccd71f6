// The open, save and insert-movie dialogs: the system's standard file dialogs with fixed English
// texts, starting in the process's current folder, with no owner window.
#include "library/VistaplxExports.h"
#include "common/CallbackError.h"
#include "common/WinText.h"

#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

using namespace vx;

namespace vx::files {
namespace {

enum class DialogKind { Open, Save };

struct DialogSettings {
    DialogKind kind;
    const wchar_t* title;
    // Pairs of display text and patterns, each ended by a NUL, the list by a second NUL.
    const wchar_t* filter;
    const wchar_t* defaultExtension;
    DWORD flags;
};

constexpr wchar_t kSessionFilter[] =
    L"Vistaplex Session Files (*.vxs)\0*.vxs\0"
    L"All Files (*.*)\0*.*\0";
constexpr wchar_t kMovieFilter[] =
    L"Movie Files (*.wmv;*.mpg;*.mpeg;*.mpe;*.avi)\0*.wmv;*.avi;*.mpg;*.mpeg;*.mpe\0"
    L"All Files (*.*)\0*.*\0";

constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING;
constexpr DWORD kSaveFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_ENABLESIZING;

constexpr DialogSettings kLoadSession{DialogKind::Open, L"Load Vistaplex Session", kSessionFilter, L"vxs", kOpenFlags};
constexpr DialogSettings kSaveSession{DialogKind::Save, L"Save Vistaplex Session", kSessionFilter, L"vxs", kSaveFlags};
constexpr DialogSettings kSelectMovie{DialogKind::Open, L"Select Movie", kMovieFilter, L"avi", kOpenFlags};

// Room for a chosen path: 260 units and the NUL. The dialog refuses a longer choice.
constexpr DWORD kChosenPathCapacity = MAX_PATH + 1;

// A dialog with no owner leaves the caller's windows usable. While it is open, this keeps every
// visible, enabled top-level window of the calling thread disabled, and enables exactly those
// again when it goes. The window that was active gets the activation back: when the dialog
// closes, every window of the caller is still disabled, so the system hands the activation to
// another program.
class ThreadWindowsDisabled {
public:
    ThreadWindowsDisabled() : active_(::GetActiveWindow()) {
        ::EnumThreadWindows(::GetCurrentThreadId(), &ThreadWindowsDisabled::Collect, reinterpret_cast<LPARAM>(this));
        collectError_.Rethrow();
        for (HWND window : disabled_) ::EnableWindow(window, FALSE);
    }
    ThreadWindowsDisabled(const ThreadWindowsDisabled&) = delete;
    ThreadWindowsDisabled& operator=(const ThreadWindowsDisabled&) = delete;
    ~ThreadWindowsDisabled() {
        for (HWND window : disabled_) {
            if (::IsWindow(window)) ::EnableWindow(window, TRUE);
        }
        if (active_ && ::IsWindow(active_)) ::SetActiveWindow(active_);
    }

private:
    static BOOL CALLBACK Collect(HWND window, LPARAM param) {
        auto& self = *reinterpret_cast<ThreadWindowsDisabled*>(param);
        return self.collectError_.Run(FALSE, [&] {
            if (::IsWindowVisible(window) && ::IsWindowEnabled(window)) self.disabled_.push_back(window);
            return TRUE;
        });
    }

    HWND active_;
    std::vector<HWND> disabled_;
    CallbackError collectError_;
};

std::wstring CurrentFolder() {
    const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return {};
    std::wstring folder(size, L'\0');
    folder.resize(::GetCurrentDirectoryW(size, folder.data()));
    return folder;
}

// Shows the dialog and returns the chosen full path; empty when the user cancelled or the
// dialog could not be shown.
std::wstring ChooseFile(const DialogSettings& settings) {
    const std::wstring startFolder = CurrentFolder();
    wchar_t chosen[kChosenPathCapacity] = {};

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = nullptr;
    dialog.lpstrFilter = settings.filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = chosen;
    dialog.nMaxFile = kChosenPathCapacity;
    dialog.lpstrInitialDir = startFolder.empty() ? nullptr : startFolder.c_str();
    dialog.lpstrTitle = settings.title;
    dialog.Flags = settings.flags;
    dialog.lpstrDefExt = settings.defaultExtension;

    ThreadWindowsDisabled whileOpen;
    const BOOL confirmed =
        settings.kind == DialogKind::Save ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog);
    if (!confirmed) return {};
    return std::wstring(chosen);
}

Int32Result RunFileDialog(const DialogSettings& settings, wchar_t* buffer) {
    const std::wstring chosen = ChooseFile(settings);
    if (chosen.empty()) return Int32(0);  // cancelled: the caller's buffer stays as it was
    return CopyTextResult(FromWide(chosen), buffer);
}

}  // namespace
}  // namespace vx::files

Int32Result vx::body::FileOpenDialog(wchar_t* buffer) {
    return files::RunFileDialog(files::kLoadSession, buffer);
}

Int32Result vx::body::FileSaveDialog(wchar_t* buffer) {
    return files::RunFileDialog(files::kSaveSession, buffer);
}

Int32Result vx::body::InsertMovieDialog(wchar_t* buffer) {
    return files::RunFileDialog(files::kSelectMovie, buffer);
}
