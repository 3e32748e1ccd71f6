// Presses the buttons of a running VistaplexRemote's window for the browser tests, which drive
// the program from outside Wine: `remote_window_tool show <port>` presses Show, `revoke <port>`
// revokes the first paired device, `hide <port>` hides the window, `stop <port>` presses Stop, `key <port> <name>` adds a
// controller of that name and prints its key. The window is the one whose pairing addresses name
// the port.
// Exit code 0 when it was pressed, 1 when no such window was found, 2 for a wrong command line.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kStop = 2, kShow = 101, kRevoke = 103, kAddController = 105, kKeyDone = 106, kAddressList = 110, kDeviceList = 111,
              kControllerName = 113, kKeyText = 114;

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
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (argc != (command == L"key" ? 4 : 3)) return 2;
    HWND window = nullptr;
    for (int attempt = 0; attempt < 100 && !window; ++attempt) {
        window = RemoteWindowOfPort(argv[2]);
        if (!window) ::Sleep(100);
    }
    if (!window) return 1;
    if (command == L"show") {
        ::SendMessageW(::GetDlgItem(window, kShow), BM_CLICK, 0, 0);
    } else if (command == L"stop") {
        ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(kStop, BN_CLICKED), 0);
    } else if (command == L"hide") {
        ::ShowWindow(window, SW_HIDE);
    } else if (command == L"key") {
        ::SendMessageW(::GetDlgItem(window, kControllerName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[3]));
        ::SendMessageW(::GetDlgItem(window, kAddController), BM_CLICK, 0, 0);
        wchar_t key[64] = {};
        ::SendMessageW(::GetDlgItem(window, kKeyText), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(key));
        ::SendMessageW(::GetDlgItem(window, kKeyDone), BM_CLICK, 0, 0);
        if (key[0] == L'\0') return 1;
        std::printf("%ls\n", key);
    } else if (command == L"revoke") {
        ::SendMessageW(::GetDlgItem(window, kDeviceList), LB_SETCURSEL, 0, 0);
        ::SendMessageW(::GetDlgItem(window, kRevoke), BM_CLICK, 0, 0);
    } else {
        return 2;
    }
    return 0;
}
