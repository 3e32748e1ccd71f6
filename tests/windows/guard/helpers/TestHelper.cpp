// A second process for the library's tests.
//   TestHelper window  - owns a "screenClass" window, prints its handle, and answers WM_APP with
//                        the number of WM_SETFOCUS messages it received.
//   TestHelper load    - loads Vistaplx.dll, prints "loaded", and keeps it loaded.
// Either mode ends when its standard input closes or after a minute.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

LONG FocusCount = 0;

LRESULT CALLBACK CountingProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFOCUS) ++FocusCount;
    if (message == WM_APP) return FocusCount;
    return DefWindowProcW(wnd, message, wParam, lParam);
}

DWORD WINAPI WaitForStdinClose(LPVOID) {
    char buffer[16];
    DWORD read = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &read, nullptr) && read > 0) {
    }
    ExitProcess(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    CreateThread(nullptr, 0, WaitForStdinClose, nullptr, 0, nullptr);
    if (std::strcmp(argv[1], "window") == 0) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = CountingProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"screenClass";
        RegisterClassW(&wc);
        HWND wnd = CreateWindowExW(0, L"screenClass", L"foreign show", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                   wc.hInstance, nullptr);
        std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(wnd)));
    } else if (std::strcmp(argv[1], "load") == 0) {
        if (!LoadLibraryW(L"Vistaplx.dll")) return 3;
        std::printf("loaded\n");
    } else {
        return 2;
    }
    std::fflush(stdout);
    SetTimer(nullptr, 0, 60000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER) break;
        DispatchMessageW(&msg);
    }
    return 0;
}
