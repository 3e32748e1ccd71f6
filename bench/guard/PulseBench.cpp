// One focus-pulse tick over 1,000 top-level windows of this process (20 of them slide-show
// windows), against a bare walk of the same windows that only asks each one's class name.
//
// The tick is the library's own: WM_TIMER with timer identifier 1 sent to its hidden timer window,
// which is what the system timer delivers once a second while the pulse is on.
#include "bench/support/BenchReport.h"
#include "bench/support/WinClock.h"
#include "support/VistaplxApi.h"

#include <cstdio>
#include <vector>

namespace {

using namespace vx;
using namespace vx::bench;

constexpr int kWindows = 1000;
constexpr int kSlideShowWindows = 20;
constexpr int kTicksPerSlice = 10;
constexpr int kSlicesPerRun = 10;
constexpr int kRuns = 7;

LRESULT CALLBACK QuietProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(wnd, message, wParam, lParam);
}

BOOL CALLBACK AskClassName(HWND wnd, LPARAM visited) {
    wchar_t name[130];
    if (::GetClassNameW(wnd, name, 130) > 0) ++*reinterpret_cast<long long*>(visited);
    return TRUE;
}

UniqueWindowClass RegisterQuietClass(const wchar_t* name) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = QuietProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = name;
    return UniqueWindowClass(wc);
}

}  // namespace

int main() {
    support::VistaplxApi api;
    HWND timerWindow = ::FindWindowExW(HWND_MESSAGE, nullptr, L"VistaplexTimerWindow", nullptr);
    if (!timerWindow) {
        std::printf("the library's timer window was not found\n");
        return 1;
    }

    UniqueWindowClass shows = RegisterQuietClass(L"screenClass");
    UniqueWindowClass others = RegisterQuietClass(L"benchOtherClass");
    std::vector<UniqueHwnd> windows;
    for (int i = 0; i < kWindows; ++i) {
        const wchar_t* windowClass = i % (kWindows / kSlideShowWindows) == 0 ? shows.name() : others.name();
        windows.emplace_back(::CreateWindowExW(0, windowClass, L"w", WS_POPUP, 0, 0, 32, 32, nullptr, nullptr,
                                               ::GetModuleHandleW(nullptr), nullptr));
        if (!windows.back()) {
            std::printf("window %d could not be created\n", i);
            return 1;
        }
    }

    long long visited = 0;
    std::vector<Contender> contenders{
        {"pulse tick (WM_TIMER to the timer window)",
         [&] {
             Stopwatch watch;
             for (int i = 0; i < kTicksPerSlice; ++i) ::SendMessageW(timerWindow, WM_TIMER, 1, 0);
             return watch.Seconds();
         },
         {}},
        {"EnumWindows + GetClassNameW",
         [&] {
             Stopwatch watch;
             for (int i = 0; i < kTicksPerSlice; ++i) ::EnumWindows(AskClassName, reinterpret_cast<LPARAM>(&visited));
             return watch.Seconds();
         },
         {}},
    };
    std::printf("focus pulse: %d top-level windows (%d slide-show windows), %d runs of %d ticks, interleaved\n",
                kWindows, kSlideShowWindows, kRuns, kTicksPerSlice * kSlicesPerRun);
    RunInterleaved(contenders, kRuns, kSlicesPerRun);
    PrintTimes(contenders, kTicksPerSlice * kSlicesPerRun, "ns/tick");
    std::printf("  windows visited per bare walk: %lld\n",
                visited / ((kRuns * kSlicesPerRun + 1) * kTicksPerSlice));

    PrintRatio("pulse: tick / bare EnumWindows + class name", contenders[0].median() / contenders[1].median(),
               "<= 1.10");
    return 0;
}
