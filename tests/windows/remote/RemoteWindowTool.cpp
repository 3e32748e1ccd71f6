// Presses the buttons of a running VistaplexRemote's window for the browser tests, which drive
// the program from outside Wine: `remote_window_tool show <port>` presses Show, `revoke <port>`
// revokes the first paired device, `hide <port>` hides the window. The window is the one whose
// pairing addresses name the port.
// Exit code 0 when it was pressed, 1 when no such window was found, 2 for a wrong command line.
#include <windows.h>

#include <string>

namespace {

constexpr int kShow = 101, kRevoke = 103, kAddressList = 110, kDeviceList = 111;

HWND RemoteWindowOfPort(const std::wstring& port) {
    const std::wstring mark = L":" + port + L"/";
    for (HWND window = ::FindWindowW(L"VistaplexRemoteWindow", nullptr); window;
         window = ::FindWindowExW(nullptr, window, L"VistaplexRemoteWindow", nullptr)) {
        HWND list = ::GetDlgItem(window, kAddressList);
        wchar_t line[512] = {};
        if (::SendMessageW(list, LB_GETTEXTLEN, 0, 0) < 512) ::SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
        if (std::wstring(line).find(mark) != std::wstring::npos) return window;
    }
    return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    const std::wstring command = argv[1];
    HWND window = nullptr;
    for (int attempt = 0; attempt < 100 && !window; ++attempt) {
        window = RemoteWindowOfPort(argv[2]);
        if (!window) ::Sleep(100);
    }
    if (!window) return 1;
    if (command == L"show") {
        ::SendMessageW(::GetDlgItem(window, kShow), BM_CLICK, 0, 0);
    } else if (command == L"hide") {
        ::ShowWindow(window, SW_HIDE);
    } else if (command == L"revoke") {
        ::SendMessageW(::GetDlgItem(window, kDeviceList), LB_SETCURSEL, 0, 0);
        ::SendMessageW(::GetDlgItem(window, kRevoke), BM_CLICK, 0, 0);
    } else {
        return 2;
    }
    return 0;
}
