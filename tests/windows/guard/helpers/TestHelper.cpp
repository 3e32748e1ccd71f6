// A second process for the library's tests.
//   TestHelper window  - owns a "screenClass" window, prints its handle, and answers WM_APP with
//                        the number of WM_SETFOCUS messages it received.
//   TestHelper load    - loads Vistaplx.dll, prints "loaded", and keeps it loaded.
// Either mode ends when its standard input closes or after a minute.
//   TestHelper exit <picture> [lookup]
//                      - a host with everything of a running session open: guarded slide-show
//                        windows, the focus pulse on and ticking, a notes view and a slide
//                        preview showing <picture>; with "lookup" it also prints message 1 of
//                        locale 0x409. It prints "ready" and ends at once with ExitProcess(7),
//                        the library still loaded and nothing closed; vx_exit_probe.dll then
//                        prints what the library left in place.
#include "support/VistaplxApi.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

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

HWND CreateShowWindow() {
    return CreateWindowExW(0, L"screenClass", L"show", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

int EndWithExitProcess(const char* picture, bool lookup) {
    // Loaded first, so that it is detached after the engine and sees what the engine left.
    const HMODULE probe = LoadLibraryW(L"vx_exit_probe.dll");
    const auto watchAtExit = reinterpret_cast<void (*)(HWND)>(
        reinterpret_cast<void*>(probe ? GetProcAddress(probe, "WatchAtExit") : nullptr));
    if (!watchAtExit) return 3;
    // Never unloaded: the process ends with the library loaded, as a host that exits does.
    auto* api = new vx::support::VistaplxApi;
    WNDCLASSW wc{};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"screenClass";
    RegisterClassW(&wc);

    api->StartVistaplexSession();
    for (int i = 0; i < 3; ++i) {
        const HWND show = CreateShowWindow();
        if (api->RegisterSlideShowWindow(show) != 0xFFFFu) return 4;
        watchAtExit(show);
    }
    CreateShowWindow();  // not guarded: counts the pulse's WM_SETFOCUS
    FocusCount = 0;      // taking a window under the guard sends it one
    api->StartVistaplex();

    const auto notes = api->CreateNotesView(0, 0, 400, 300);
    api->SetNotesText(notes, L"Notes of the slide");
    api->ShowNotesView(notes);
    const auto preview = api->CreateSlidePreviewForm(420, 0, 300, 300);
    const std::wstring pictureName(picture, picture + std::strlen(picture));
    api->UpdateSlidePreviewForm(preview, L"Slide 1", pictureName.c_str());
    if (notes == 0 || preview == 0) return 5;

    if (lookup) {
        wchar_t text[64] = {};
        api->GetLocaleCaptionWS(0x409, 1, L"default", text);
        std::printf("%ls\n", text);
    }
    // The host's message loop runs until the pulse has ticked at least once.
    for (const ULONGLONG end = GetTickCount64() + 10000; FocusCount == 0 && GetTickCount64() < end;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    if (FocusCount == 0) return 6;
    std::printf("ready\n");
    std::fflush(stdout);
    ExitProcess(7);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    if (std::strcmp(argv[1], "exit") == 0 && argc >= 3)
        return EndWithExitProcess(argv[2], argc >= 4 && std::strcmp(argv[3], "lookup") == 0);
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
