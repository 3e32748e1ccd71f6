// The add-in's core against a bare automation client, both talking to the stand-in host running
// in the background:
//   - three shows launched through Run and the core (VistaplexLaunchShow over three monitors,
//     then ExitVistaplexSession) / the same object-model calls made by the client itself
//     (Presentations.Open, Slides.Count, SlideShowSettings, Run, View; then Exit and Close);
//   - a row command through Run and the core (GotoNextSlide, then GotoPreviousSlide) / the bare
//     SlideShowView.Next and Previous calls.
#include "bench/support/BenchReport.h"
#include "bench/support/WinClock.h"
#include "common/AutomationClient.h"
#include "common/HostAutomation.h"
#include "common/Raii.h"
#include "common/WinText.h"
#include "support/ProcessRunner.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace vx;
using namespace vx::bench;
using namespace vx::support;

constexpr int kRuns = 7;
constexpr char kLaunchFigure[] = "add-in: three shows launched through Run and the core / bare object-model calls";
constexpr char kCommandFigure[] = "add-in: row command through Run and the core / bare View.Next";
constexpr char kGoal[] = "<= 1.10";

// Whether the calls went through; the benchmark counts a failure and goes on.
template <typename Calls>
bool Made(Calls&& calls) {
    try {
        calls();
        return true;
    } catch (const AutomationCallError&) {
        return false;
    }
}

// The package's macro of that name, as Run takes it.
std::u16string Macro(std::u16string_view name) { return u"Vistaplex.ppam!" + std::u16string(name); }

}  // namespace

int main() {
    if (::GetFileAttributesW(L"VistaplexHost.exe") == INVALID_FILE_ATTRIBUTES ||
        ::GetFileAttributesW(L"VistaplexAddIn.dll") == INVALID_FILE_ATTRIBUTES) {
        PrintPending(kLaunchFigure, kGoal, "the stand-in host or the add-in is not built");
        PrintPending(kCommandFigure, kGoal, "the stand-in host or the add-in is not built");
        return 0;
    }
    const OleInitGuard ole;
    RunToEnd(L"VistaplexHost.exe /regserver");
    UniqueHandle running = StartProgram(L"VistaplexHost.exe /automation");
    CLSID clsid{};
    ComPtr<IDispatch> hostObject;
    for (int i = 0; i < 200 && !hostObject; ++i) {
        if (SUCCEEDED(::CLSIDFromProgID(host::kProgId, &clsid))) hostObject = RunningObject(clsid);
        if (!hostObject) ::Sleep(100);
    }
    AutomationClient host(hostObject);
    if (!host) {
        PrintPending(kLaunchFigure, kGoal, "the stand-in host did not start");
        PrintPending(kCommandFigure, kGoal, "the stand-in host did not start");
        return 0;
    }
    wchar_t folder[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, folder);
    const std::wstring deck = std::wstring(folder) + L"\\bench-addin.pptx";
    {
        UniqueFileHandle file(::CreateFileW(deck.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        ::WriteFile(file.get(), "PK\x03\x04", 4, &written, nullptr);
    }
    std::u16string deckText = FromWide(deck);
    long failures = 0;

    std::int32_t from = 1, count = 3, row = 1;
    VARIANT_BOOL skip = VARIANT_TRUE;
    const auto launchShow = [&] {
        host.Call(L"Run", AutomationArguments()
                              .Text(Macro(u"VistaplexLaunchShow"))
                              .TextReference(deckText)
                              .IntReference(from)
                              .IntReference(count)
                              .VariantBoolReference(skip));
    };
    const auto exitSession = [&] { host.Call(L"Run", AutomationArguments().Text(Macro(u"ExitVistaplexSession"))); };

    std::vector<Contender> launches{
        {"Run: VistaplexLaunchShow over 3 monitors, exit",
         [&] {
             Stopwatch watch;
             failures += !Made(launchShow);
             failures += !Made(exitSession);
             return watch.Seconds();
         },
         {}},
        {"bare client: 3 x (Open, Slides.Count, settings, Run, View), exit",
         [&] {
             Stopwatch watch;
             // The application object as the core is handed it for each Run: names not yet looked up.
             const AutomationClient application(hostObject);
             std::vector<std::pair<AutomationClient, AutomationClient>> shows;
             for (int i = 0; i < 3; ++i) {
                 failures += !Made([&] {
                     const AutomationClient presentation = application.Object(L"Presentations")
                         .CallForObject(L"Open", AutomationArguments().Text(deckText).Int(-1).Int(-1).Int(0));
                     presentation.Object(L"Slides").Int(L"Count");
                     const AutomationClient settings = presentation.Object(L"SlideShowSettings");
                     settings.PutInt(L"RangeType", 2);
                     settings.PutInt(L"StartingSlide", 1);
                     settings.PutInt(L"EndingSlide", 10);
                     settings.PutInt(L"ShowType", 1);
                     shows.emplace_back(presentation, settings.Object(L"Run").Object(L"View"));
                 });
             }
             for (auto& [presentation, view] : shows) {
                 Made([&] { view.Call(L"Exit"); });
                 Made([&] { presentation.Call(L"Close"); });
             }
             return watch.Seconds();
         },
         {}},
    };
    std::printf("launches: %d runs, interleaved\n", kRuns);
    RunInterleaved(launches, kRuns, 1);
    PrintTimes(launches, 1e6, "ms/launch");

    // One show for the row commands, and the bare client's view of it.
    count = 1;
    failures += !Made(launchShow);
    AutomationClient view;
    Made([&] { view = host.Object(L"Presentations").Object(L"Item", AutomationArguments().Int(1)).Object(L"SlideShowWindow").Object(L"View"); });
    if (!view) {
        PrintRatio(kLaunchFigure, launches[0].median() / launches[1].median(), kGoal);
        PrintPending(kCommandFigure, kGoal, "the show for the row commands did not start");
        return 0;
    }
    constexpr int kCommandsPerRun = 20;
    std::vector<Contender> commands{
        {"Run: GotoNextSlide / GotoPreviousSlide row 1",
         [&] {
             Stopwatch watch;
             for (int i = 0; i < kCommandsPerRun / 2; ++i) {
                 failures += !Made([&] { host.Call(L"Run", AutomationArguments().Text(Macro(u"GotoNextSlide")).IntReference(row)); });
                 failures += !Made([&] { host.Call(L"Run", AutomationArguments().Text(Macro(u"GotoPreviousSlide")).IntReference(row)); });
             }
             return watch.Seconds();
         },
         {}},
        {"bare client: View.Next / View.Previous",
         [&] {
             Stopwatch watch;
             for (int i = 0; i < kCommandsPerRun / 2; ++i) {
                 failures += !Made([&] { view.Call(L"Next"); });
                 failures += !Made([&] { view.Call(L"Previous"); });
             }
             return watch.Seconds();
         },
         {}},
    };
    std::printf("row commands: %d runs of %d commands each, interleaved\n", kRuns, kCommandsPerRun);
    RunInterleaved(commands, kRuns, 1);
    PrintTimes(commands, kCommandsPerRun * 1e3, "us/command");
    Made(exitSession);
    view = {};
    host = {};
    hostObject.reset();

    RunToEnd(L"VistaplexHost.exe /stop");
    RunToEnd(L"VistaplexHost.exe /unregserver");
    ::DeleteFileW(deck.c_str());
    if (failures) std::printf("  %ld calls failed\n", failures);
    PrintRatio(kLaunchFigure, launches[0].median() / launches[1].median(), kGoal);
    PrintRatio(kCommandFigure, commands[0].median() / commands[1].median(), kGoal);
    return 0;
}
