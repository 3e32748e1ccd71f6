// One command of the show controller, "VistaplexControl next 1", against a minimal client that
// attaches to the host and makes the same Run call: both timed from process start to exit,
// against the stand-in host running in the background.
#include "bench/support/BenchReport.h"
#include "bench/support/WinClock.h"
#include "common/HostAutomation.h"
#include "common/Raii.h"
#include "support/ProcessRunner.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace vx;
using namespace vx::bench;
using namespace vx::support;

constexpr int kRuns = 7;
constexpr int kSlicesPerRun = 2;
constexpr char kFigure[] = "controller: VistaplexControl next 1 / minimal client";
constexpr char kGoal[] = "<= 1.10";

bool HostRunning() {
    CLSID clsid{};
    ComPtr<IUnknown> running;
    return SUCCEEDED(::CLSIDFromProgID(host::kProgId, &clsid)) &&
           SUCCEEDED(::GetActiveObject(clsid, nullptr, running.put()));
}

}  // namespace

int main() {
    if (::GetFileAttributesW(L"VistaplexControl.exe") == INVALID_FILE_ATTRIBUTES ||
        ::GetFileAttributesW(L"VistaplexHost.exe") == INVALID_FILE_ATTRIBUTES) {
        PrintPending(kFigure, kGoal, "the programs or the stand-in host are not built");
        return 0;
    }
    const OleInitGuard ole;
    RunToEnd(L"VistaplexHost.exe /regserver");
    UniqueHandle host = StartProgram(L"VistaplexHost.exe /automation");
    for (int i = 0; i < 200 && !HostRunning(); ++i) ::Sleep(100);
    if (!host || !HostRunning()) {
        PrintPending(kFigure, kGoal, "the stand-in host did not start");
        return 0;
    }

    long failures = 0;
    auto timed = [&failures](const wchar_t* commandLine) {
        return [&failures, commandLine] {
            Stopwatch watch;
            if (const std::optional<DWORD> code = RunToEnd(commandLine); code != 0u) {
                ++failures;
                std::printf("  %ls ended with exit code %ld\n", commandLine, code ? static_cast<long>(*code) : -1L);
            }
            return watch.Seconds();
        };
    };
    std::vector<Contender> contenders{
        {"VistaplexControl next 1", timed(L"VistaplexControl.exe next 1"), {}},
        {"minimal client (attach + one Run)", timed(L"bench_minimal_client.exe"), {}},
    };
    std::printf("controller round trip: %d runs of %d program runs each, interleaved\n", kRuns, kSlicesPerRun);
    RunInterleaved(contenders, kRuns, kSlicesPerRun);
    PrintTimes(contenders, kSlicesPerRun * 1e6, "ms/command");
    if (failures) std::printf("  %ld program runs ended with a non-zero exit code\n", failures);

    RunToEnd(L"VistaplexHost.exe /stop");
    RunToEnd(L"VistaplexHost.exe /unregserver");
    if (failures)
        PrintPending(kFigure, kGoal, "a program run failed");
    else
        PrintRatio(kFigure, contenders[0].median() / contenders[1].median(), kGoal);
    return 0;
}
