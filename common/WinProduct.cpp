#include "common/WinProduct.h"

#include "common/WinText.h"

#include <windows.h>
#include <shlobj.h>

namespace vx::product {

std::u16string CreateSettingsFolder(const std::u16string& base) {
    const std::u16string folder = SettingsFolderBelow(base);
    if (!folder.empty()) ::SHCreateDirectoryExW(nullptr, AsWide(folder), nullptr);
    return folder;
}

bool AskRunningRemoteForControlPanel() {
    HWND window = ::FindWindowW(kRemoteWindowClass, nullptr);
    if (!window) return false;
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    // The browser it opens may come to the front, as one the asking program opened would.
    ::AllowSetForegroundWindow(process);
    return ::PostMessageW(window, ::RegisterWindowMessageW(kRemoteControlPanelMessage), 0, 0) != FALSE;
}

}  // namespace vx::product
