// A library that the exit helper loads before Vistaplx.dll, so that it is detached after it when
// the process ends: it reports on standard output whether the engine left its timer window and
// the guard on a slide-show window in place, as it must when the process is ending.
#include <windows.h>

namespace {

HWND Guarded = nullptr;
LONG_PTR GuardProcedure = 0;

void Report(const char* line) {
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(lstrlenA(line)), &written, nullptr);
}

}  // namespace

// The window under the guard, with the guard's procedure in place now.
extern "C" __declspec(dllexport) void WatchAtExit(HWND guarded) {
    Guarded = guarded;
    GuardProcedure = ::GetWindowLongPtrW(guarded, GWLP_WNDPROC);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_DETACH && reserved != nullptr && Guarded) {
        const bool timerWindowKept = ::FindWindowExW(HWND_MESSAGE, nullptr, L"VistaplexTimerWindow", nullptr) != nullptr;
        const bool guardKept = ::GetWindowLongPtrW(Guarded, GWLP_WNDPROC) == GuardProcedure;
        Report(timerWindowKept ? "timer window kept\n" : "timer window destroyed\n");
        Report(guardKept ? "guard kept\n" : "guard removed\n");
    }
    return TRUE;
}
