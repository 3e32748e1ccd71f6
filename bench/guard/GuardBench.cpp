// Cost of one message to a window under the activation guard, against the same window procedure
// reached directly and through a bare subclass that only forwards. 64 windows are guarded in
// the session; the measured one is the last entry.
#include "bench/support/BenchReport.h"
#include "bench/support/WinClock.h"
#include "support/VistaplxApi.h"

#include <cstdio>
#include <vector>

namespace {

using namespace vx;
using namespace vx::bench;

constexpr UINT kBenchMessage = WM_APP + 1;
constexpr int kCallsPerRun = 1'000'000;
constexpr int kSlicesPerRun = 20;
constexpr int kCallsPerSlice = kCallsPerRun / kSlicesPerRun;
constexpr int kRuns = 7;
constexpr int kGuardedWindows = 64;

LRESULT CALLBACK TargetProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kBenchMessage) return static_cast<LRESULT>(wParam + 1);
    return ::DefWindowProcW(wnd, message, wParam, lParam);
}

WNDPROC BareSubclassPrevious = nullptr;

LRESULT CALLBACK BareSubclassProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcW(BareSubclassPrevious, wnd, message, wParam, lParam);
}

double SendSlice(HWND wnd) {
    Stopwatch watch;
    LRESULT sum = 0;
    for (int i = 0; i < kCallsPerSlice; ++i) sum += ::SendMessageW(wnd, kBenchMessage, static_cast<WPARAM>(i), 0);
    const double seconds = watch.Seconds();
    if (sum == 0) std::printf("no message arrived\n");  // keeps the loop and shows a broken set-up
    return seconds;
}

}  // namespace

int main() {
    support::VistaplxApi api;

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = TargetProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"screenClass";
    UniqueWindowClass windowClass(wc);
    auto create = [&] {
        return UniqueHwnd(::CreateWindowExW(0, windowClass.name(), L"show", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr,
                                            wc.hInstance, nullptr));
    };

    UniqueHwnd unguarded = create();
    UniqueHwnd bare = create();
    BareSubclassPrevious = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(bare.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BareSubclassProc)));

    api.StartVistaplexSession();
    std::vector<UniqueHwnd> guarded;
    for (int i = 0; i < kGuardedWindows; ++i) {
        guarded.push_back(create());
        if (api.RegisterSlideShowWindow(guarded.back().get()) != 0xFFFFu) {
            std::printf("window %d was not taken under the guard\n", i);
            return 1;
        }
    }
    HWND measured = guarded.back().get();

    std::vector<Contender> contenders{
        {"unguarded", [&] { return SendSlice(unguarded.get()); }, {}},
        {"bare subclass", [&] { return SendSlice(bare.get()); }, {}},
        {"guarded (64 in session, last entry)", [&] { return SendSlice(measured); }, {}},
    };
    std::printf("activation guard: %d runs of %d SendMessageW calls per window, interleaved in slices of %d\n",
                kRuns, kCallsPerRun, kCallsPerSlice);
    RunInterleaved(contenders, kRuns, kSlicesPerRun);
    PrintTimes(contenders, kCallsPerRun, "ns/message");

    PrintRatio("guard: guarded / bare subclass", contenders[2].median() / contenders[1].median(), "<= 1.02");
    // Information only: under Wine a subclass that only forwards through CallWindowProcW already
    // costs about 1.46 times the window's own procedure, so no subclass can come near 1.
    PrintRatio("guard: guarded / unguarded", contenders[2].median() / contenders[0].median(), "information");

    api.VistaplexSlideShowsTerminated();
    api.EndVistaplexSession();
    return 0;
}
