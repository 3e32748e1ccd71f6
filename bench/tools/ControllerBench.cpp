// One command of the show controller, "VistaplexControl next 1", against a minimal client that
// makes the same automation calls (attach, AddIns, Item, Version, Run) and nothing else, and
// against one that only attaches and makes the Run call (information): all timed from process
// start to exit, against the stand-in host running in the background. Before the timing, the
// host's journal of one run of each checks that the controller and the minimal client make the
// same calls.
#include "bench/support/BenchReport.h"
#include "bench/support/WinClock.h"
#include "common/HostAutomation.h"
#include "common/Product.h"
#include "common/Raii.h"
#include "common/WinFile.h"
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
constexpr int kSlicesPerRun = 5;  // program starts vary much under load: several per run
constexpr char kFigure[] = "controller: VistaplexControl next 1 / minimal client, same calls";
constexpr char kGoal[] = "<= 1.05";
constexpr char kRunOnlyFigure[] = "controller: VistaplexControl next 1 / minimal client, attach + Run only";
constexpr wchar_t kController[] = L"VistaplexControl.exe next 1";
constexpr wchar_t kMinimalClient[] = L"bench_minimal_client.exe";

bool HostRunning() {
    CLSID clsid{};
    ComPtr<IUnknown> running;
    return SUCCEEDED(::CLSIDFromProgID(host::kProgId, &clsid)) &&
           SUCCEEDED(::GetActiveObject(clsid, nullptr, running.put()));
}

// The calls the host's journal records for one run of the program.
std::string JournalledCalls(const wchar_t* commandLine) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring journal =
        std::wstring(temp) + L"vx-controller-bench-" + std::to_wstring(::GetCurrentProcessId()) + L".txt";
    ::DeleteFileW(journal.c_str());
    ::RegSetKeyValueW(HKEY_CURRENT_USER, product::kStandInSettingsKey, L"Journal", REG_SZ, journal.c_str(),
                      static_cast<DWORD>((journal.size() + 1) * sizeof(wchar_t)));
    const std::optional<DWORD> code = RunToEnd(commandLine);
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, product::kStandInSettingsKey, L"Journal");
    std::string lines;
    ReadWholeFile(journal.c_str(), FILE_SHARE_READ | FILE_SHARE_WRITE, lines);
    ::DeleteFileW(journal.c_str());
    return code == 0u ? lines : std::string();
}

}  // namespace

int main() {
    if (::GetFileAttributesW(L"VistaplexControl.exe") == INVALID_FILE_ATTRIBUTES ||
        ::GetFileAttributesW(L"VistaplexHost.exe") == INVALID_FILE_ATTRIBUTES) {
        PrintPending(kFigure, kGoal, "the programs or the stand-in host are not built");
        PrintPending(kRunOnlyFigure, "information", "the programs or the stand-in host are not built");
        return 0;
    }
    const OleInitGuard ole;
    RunToEnd(L"VistaplexHost.exe /regserver");
    UniqueHandle host = StartProgram(L"VistaplexHost.exe /automation");
    for (int i = 0; i < 200 && !HostRunning(); ++i) ::Sleep(100);
    if (!host || !HostRunning()) {
        PrintPending(kFigure, kGoal, "the stand-in host did not start");
        PrintPending(kRunOnlyFigure, "information", "the stand-in host did not start");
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
    const std::string controllerCalls = JournalledCalls(kController);
    const std::string clientCalls = JournalledCalls(kMinimalClient);
    if (controllerCalls.empty() || controllerCalls != clientCalls) {
        std::printf("  the host's journal of the controller:\n%s  of the minimal client:\n%s", controllerCalls.c_str(),
                    clientCalls.c_str());
        RunToEnd(L"VistaplexHost.exe /stop");
        RunToEnd(L"VistaplexHost.exe /unregserver");
        PrintPending(kFigure, kGoal, "the minimal client does not make the controller's calls");
        PrintPending(kRunOnlyFigure, "information", "the minimal client does not make the controller's calls");
        return 0;
    }
    std::printf("controller round trip: both make the same calls, as the host journals them:\n%s", controllerCalls.c_str());

    std::vector<Contender> contenders{
        {"VistaplexControl next 1", timed(kController), {}},
        {"minimal client, same calls", timed(kMinimalClient), {}},
        {"minimal client, attach + one Run", timed(L"bench_minimal_client.exe --run-only"), {}},
    };
    std::printf("controller round trip: %d runs of %d program runs each, interleaved\n", kRuns, kSlicesPerRun);
    RunInterleaved(contenders, kRuns, kSlicesPerRun);
    PrintTimes(contenders, kSlicesPerRun * 1e6, "ms/command");
    if (failures) std::printf("  %ld program runs ended with a non-zero exit code\n", failures);

    RunToEnd(L"VistaplexHost.exe /stop");
    RunToEnd(L"VistaplexHost.exe /unregserver");
    if (failures) {
        PrintPending(kFigure, kGoal, "a program run failed");
        PrintPending(kRunOnlyFigure, "information", "a program run failed");
    } else {
        PrintRatio(kFigure, contenders[0].median() / contenders[1].median(), kGoal);
        PrintRatio(kRunOnlyFigure, contenders[0].median() / contenders[2].median(), "information");
    }
    return 0;
}
