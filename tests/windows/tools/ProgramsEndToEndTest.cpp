// The four programs against the stand-in host: macro calls in the host's journal, the message
// boxes on the screen, and the exit codes.
#include "ProgramRun.h"
#include "support/ForeignDialogs.h"
#include "tests/support/L10nFixtures.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <cctype>
#include <cwchar>
#include <optional>
#include <string_view>
#include <ostream>

#include <string>
#include <vector>

namespace vx::test {
namespace {

using namespace support;

std::string Line(std::initializer_list<std::string> fields) {
    std::string line;
    for (const std::string& field : fields) line += (line.empty() ? "" : "\t") + field;
    return line;
}

std::string RunLine(std::initializer_list<std::string> arguments) {
    std::string line = "call\tRun\tMETHOD";
    for (const std::string& argument : arguments) line += "\t" + argument;
    return line;
}

constexpr const wchar_t* kPrograms[] = {L"VistaplexControl.exe", L"LaunchVistaplex.exe", L"LaunchCrawlmark.exe",
                                        L"LaunchTiledWall.exe"};

const std::string kReadVersion = Line({"call", "Version", "METHOD|PROPERTYGET"});
const std::string kSetVisible = Line({"call", "Visible", "PROPERTYPUT", "BOOL=-1"});
const std::string kQuit = Line({"call", "Quit", "METHOD"});
const std::string kReadAddIns = Line({"call", "AddIns", "METHOD|PROPERTYGET"});
const std::string kItemVistaplex = Line({"call", "Item", "METHOD", "BSTR=\"Vistaplex\""});

// A test-name suffix: letters and digits kept, everything else as "_".
std::string NameOf(const std::wstring& text) {
    std::string name;
    for (wchar_t c : text) name += (c < 0x80 && std::isalnum(static_cast<int>(c))) ? static_cast<char>(c) : '_';
    return name.empty() ? "none" : name;
}

std::string Int(int value) { return "I4|BYREF=" + std::to_string(value); }
std::string BoolRef(bool value) { return value ? "BOOL|BYREF=-1" : "BOOL|BYREF=0"; }
std::string BoolValue(bool value) { return value ? "BOOL=-1" : "BOOL=0"; }

class ProgramsEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        host_ = BinaryFolder() + L"\\VistaplexHost.exe";
        if (!FileExists(host_)) GTEST_SKIP() << "VistaplexHost.exe is not built beside the tests";
        for (const wchar_t* program : kPrograms)
            ASSERT_TRUE(FileExists(ProgramsFolder() + L"\\" + program)) << Utf8(ProgramsFolder() + L"\\" + program);
        ASSERT_EQ(support::RunToEnd(L"\"" + host_ + L"\" /regserver"), 0u);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, product::kStandInSettingsKey);
        const std::wstring id = std::to_wstring(::GetCurrentProcessId());
        journal_ = TempFolder() + L"\\vx-tools-journal-" + id + L".txt";
        ::DeleteFileW(journal_.c_str());
        SetUserText(product::kStandInSettingsKey, L"Journal", journal_);
        work_ = TempFolder() + L"\\vx tools " + id;
        ::CreateDirectoryW(work_.c_str(), nullptr);
        for (const wchar_t* name : {L"show.ppt", L"party.VXS", L"news.ppt", L"wall.ppt"}) {
            const std::wstring path = work_ + L"\\" + name;
            UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
            ASSERT_TRUE(file);
        }
    }

    void TearDown() override {
        if (host_.empty() || !FileExists(host_)) return;
        support::RunToEnd(L"\"" + host_ + L"\" /stop");
        ::RegDeleteTreeW(HKEY_CURRENT_USER, product::kStandInSettingsKey);
        ::DeleteFileW(journal_.c_str());
        for (const wchar_t* name : {L"show.ppt", L"party.VXS", L"news.ppt", L"wall.ppt"})
            ::DeleteFileW((work_ + L"\\" + name).c_str());
        ::RemoveDirectoryW(work_.c_str());
    }

    std::wstring Path(const wchar_t* name) const { return work_ + L"\\" + name; }
    // Every {name} of a command-line tail becomes the test file's quoted path.
    std::wstring Expand(std::wstring arguments) const {
        for (std::size_t open; (open = arguments.find(L'{')) != std::wstring::npos;) {
            const std::size_t close = arguments.find(L'}', open);
            const std::wstring name = arguments.substr(open + 1, close - open - 1);
            arguments.replace(open, close - open + 1, L"\"" + Path(name.c_str()) + L"\"");
        }
        return arguments;
    }
    // Every {name} of an expected journal line becomes the test file's path as the journal quotes it.
    std::string ExpandJournal(std::string line) const {
        for (std::size_t open; (open = line.find('{')) != std::string::npos;) {
            const std::size_t close = line.find('}', open);
            const std::string name = line.substr(open + 1, close - open - 1);
            line.replace(open, close - open + 1, JournalPath(std::wstring(name.begin(), name.end()).c_str()));
        }
        return line;
    }
    std::string JournalPath(const wchar_t* name) const { return Quoted(Utf8(Path(name))); }
    std::vector<std::string> Calls() const { return JournalLines(journal_, {"call", "fail"}); }
    std::vector<std::string> CallsOnly() const { return JournalLines(journal_, {"call"}); }
    void ClearJournal() const { ::DeleteFileW(journal_.c_str()); }

    void StartRunningHost() { ASSERT_TRUE(StartHostByHand(host_)) << "the host did not register as the running object"; }

    std::wstring host_;
    std::wstring journal_;
    std::wstring work_;
};

void ExpectBox(const ProgramResult& result, const std::wstring& caption, const std::wstring& text, MessageBoxIcon icon) {
    ASSERT_EQ(result.boxes.size(), 1u);
    EXPECT_EQ(result.boxes[0].caption, caption);
    EXPECT_EQ(result.boxes[0].text, text);
    EXPECT_EQ(result.boxes[0].icon, icon);
    EXPECT_EQ(result.boxes[0].ButtonIds(), std::vector<int>{IDOK});
}

// The cases run against the build that was asked for: the 32-bit deliverables when
// VX_PROGRAMS_DIR names their folder, else the 64-bit builds beside this test.
TEST_F(ProgramsEndToEnd, RunTheBuildAskedFor) {
    const bool want32 = ::GetEnvironmentVariableW(L"VX_PROGRAMS_DIR", nullptr, 0) != 0;
    for (const wchar_t* program : kPrograms) EXPECT_EQ(Is32BitProgram(program), want32) << Utf8(program);
}

// ---- the controller -------------------------------------------------------------------------

template <typename Param>
class ProgramsEndToEndWith : public ProgramsEndToEnd, public testing::WithParamInterface<Param> {};

struct ControllerRun {
    const wchar_t* arguments;
    const wchar_t* version;
    std::string run;  // the Run line expected in the journal
};

void PrintTo(const ControllerRun& run, std::ostream* os) { *os << NameOf(run.arguments) << "_v" << NameOf(run.version); }

using ControllerRuns = ProgramsEndToEndWith<ControllerRun>;

TEST_P(ControllerRuns, ChecksTheAddInAndRunsTheCommandsMacro) {
    StartRunningHost();
    SetUserText(product::kStandInSettingsKey, L"Version", GetParam().version);
    const ProgramResult result = RunProgram(L"VistaplexControl.exe", GetParam().arguments);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.boxes.empty());
    // Never Visible, never Quit: the controller only reads and runs.
    EXPECT_EQ(CallsOnly(), (std::vector<std::string>{kReadAddIns, kItemVistaplex, kReadVersion, GetParam().run}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControllerRuns,
    testing::Values(
        ControllerRun{L"next 2", L"16.0", RunLine({"BSTR|BYREF=\"Vistaplex.ppam!GotoNextSlide\"", Int(2)})},
        ControllerRun{L"NEXT -3", L"12.0", RunLine({"BSTR|BYREF=\"Vistaplex.ppam!GotoNextSlide\"", Int(0)})},
        ControllerRun{L"normal 1", L"11.0",
                      RunLine({"BSTR|BYREF=\"Vistaplex.ppa!ChangeSlideToBlack\"", Int(1), BoolValue(false)})},
        ControllerRun{L"black $A", L"9.0",
                      RunLine({"BSTR|BYREF=\"Vistaplex.ppam!ChangeSlideToBlack\"", Int(10), BoolValue(true)})},
        ControllerRun{L"slideindex 3 -5", L"14.0",
                      RunLine({"BSTR|BYREF=\"Vistaplex.ppam!GotoSlideIndex\"", Int(3), Int(1)})},
        ControllerRun{L"slideindex 1 12 99", L"", RunLine({"BSTR|BYREF=\"Vistaplex.ppa!GotoSlideIndex\"", Int(1), Int(12)})},
        ControllerRun{L"resume 4", L"16.0",
                      RunLine({"BSTR|BYREF=\"Vistaplex.ppam!PauseResumeSlideShow\"", Int(4), BoolValue(false)})},
        ControllerRun{L"white 0", L"16.0",
                      RunLine({"BSTR|BYREF=\"Vistaplex.ppam!ChangeSlideToWhite\"", Int(0), BoolValue(true)})}));

TEST_F(ProgramsEndToEnd, ControllerReportsAnAddInThatIsNotLoaded) {
    StartRunningHost();
    SetUserNumber(product::kStandInSettingsKey, L"AddInLoaded", 0);
    const ProgramResult result = RunProgram(L"VistaplexControl.exe", L"next 1");
    EXPECT_EQ(result.exitCode, 0u);
    ExpectBox(result, L"Vistaplex Controller", L"Vistaplex is not loaded in Microsoft Office PowerPoint.",
              MessageBoxIcon::Error);
    EXPECT_EQ(CallsOnly(), (std::vector<std::string>{kReadAddIns, kItemVistaplex}));
}

TEST_F(ProgramsEndToEnd, ControllerReportsThatNoHostIsRunning) {
    const ProgramResult result = RunProgram(L"VistaplexControl.exe", L"first 1");
    EXPECT_EQ(result.exitCode, 0u);
    ExpectBox(result, L"Vistaplex Controller", L"Microsoft Office PowerPoint is not running.", MessageBoxIcon::Error);
    EXPECT_TRUE(CallsOnly().empty());
}

TEST_F(ProgramsEndToEnd, ControllerEndsThroughTheLastResortHandlerOnABadRow) {
    for (const wchar_t* arguments : {L"first x", L"foo x"}) {
        const ProgramResult result = RunProgram(L"VistaplexControl.exe", arguments);
        EXPECT_EQ(result.exitCode, 1u) << Utf8(arguments);
        ExpectBox(result, L"Application Error", L"ConversionError: 'x' is not a valid integer value", MessageBoxIcon::Error);
    }
    EXPECT_TRUE(CallsOnly().empty());
}

TEST_F(ProgramsEndToEnd, ControllerLeavesAFailedRunToTheLastResortHandlerWithoutQuit) {
    StartRunningHost();
    SetUserText(product::kStandInSettingsKey, L"RunFailure", L"0x80048240");
    const ProgramResult result = RunProgram(L"VistaplexControl.exe", L"pause 2");
    EXPECT_EQ(result.exitCode, 1u);
    ASSERT_EQ(result.boxes.size(), 1u);
    EXPECT_EQ(result.boxes[0].caption, L"Application Error");
    EXPECT_EQ(result.boxes[0].text.rfind(L"AutomationError: ", 0), 0u) << Utf8(result.boxes[0].text);
    EXPECT_EQ(result.boxes[0].icon, MessageBoxIcon::Error);
    EXPECT_EQ(CallsOnly(), (std::vector<std::string>{
                               kReadAddIns, kItemVistaplex, kReadVersion,
                               RunLine({"BSTR|BYREF=\"Vistaplex.ppam!PauseResumeSlideShow\"", Int(2), BoolValue(true)})}));
}

// ---- usage boxes ----------------------------------------------------------------------------

const wchar_t kControllerUsage[] =
    L"Vistaplex Controller Usage:\r\n  VistaplexControl <command> <params>\r\n\r\nCommands:\r\n"
    L"  first <row>\t\t - goto first slide.\r\n  previous <row>\t\t - goto previous slide.\r\n"
    L"  next <row>\t\t - goto next slide.\r\n  last <row>\t\t - goto last slide.\r\n"
    L"  lastviewed <row>\t\t - goto last viewed slide.\r\n  slideindex <row> <index>\t - goto slide by index.\r\n"
    L"  black <row>\t\t - pause and show black screen.\r\n  white <row>\t\t - pause and show white screen.\r\n"
    L"  normal <row>\t\t - resume normal slide show.\r\n  pause <row>\t\t - pause slide show.\r\n"
    L"  resume <row>\t\t - resume normal slide show.";
const wchar_t kShowUsage[] =
    L"Vistaplex Launcher Usage:\r\n\r\nLaunchVistaplex \"filename.ppt\" [-m<from_monitor>] [-c<monitor_count>] "
    L"[-s] [-e]\r\nLaunchVistaplex \"filename.vxs\" [-s] [-e]\r\nLaunchVistaplex -e\r\n\r\nfilename.ppt\t\tThe "
    L"PowerPoint presentation file name\r\nfilename.vxs\t\tThe Vistaplex Session Settings file name\r\n"
    L"-c<monitor_count>\t\tSpan show across these many monitors\r\n-e\t\t\tExit the running Vistaplex Session\r\n"
    L"-m<from_monitor>\t\tStart the show from this monitor\r\n-s\t\t\tShow Vistaplex settings dialog";
const wchar_t kTickerUsage[] =
    L"Crawlmark Launcher Usage:\r\n\r\nLaunchCrawlmark \"layout.ppt\" [-m<monitor>]\r\nLaunchCrawlmark -e\r\n\r\n"
    L"layout.ppt\t\tThe presentation file name for Crawlmark layout\r\n-m<monitor>\tStart Crawlmark on this "
    L"monitor\r\n-e\t\tExits the running Crawlmark Session";
// The "<1310>" escapes of the default text arrive as line breaks.
const wchar_t kWallUsage[] =
    L"Tiled Wall Show Launcher Usage:\r\n\r\nLaunchTiledWall \"filename.ppt\" [-x<monitor_count>] "
    L"[-y<monitor_count>]\r\n\r\n-x<monitor_count>\t\tSpan show across these many monitors wide\r\n"
    L"-y<monitor_count>\t\tSpan show across these many monitors in height";

struct UsageRun {
    const wchar_t* program;
    const wchar_t* arguments;  // {name} stands for the quoted path of a test file
    const wchar_t* caption;
    const wchar_t* text;
};

void PrintTo(const UsageRun& run, std::ostream* os) { *os << NameOf(run.program) << "_" << NameOf(run.arguments); }

using UsageRuns = ProgramsEndToEndWith<UsageRun>;

TEST_P(UsageRuns, ShowTheExactUsageText) {
    const ProgramResult result = RunProgram(GetParam().program, Expand(GetParam().arguments));
    EXPECT_EQ(result.exitCode, 0u);
    ExpectBox(result, GetParam().caption, GetParam().text, MessageBoxIcon::Information);
    EXPECT_TRUE(CallsOnly().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, UsageRuns,
    testing::Values(UsageRun{L"VistaplexControl.exe", L"", L"Vistaplex Controller", kControllerUsage},
                    UsageRun{L"VistaplexControl.exe", L"next", L"Vistaplex Controller", kControllerUsage},
                    UsageRun{L"VistaplexControl.exe", L"foo 1", L"Vistaplex Controller", kControllerUsage},
                    UsageRun{L"LaunchVistaplex.exe", L"", L"Vistaplex Launcher", kShowUsage},
                    UsageRun{L"LaunchVistaplex.exe", L"{show.ppt} -E", L"Vistaplex Launcher", kShowUsage},
                    UsageRun{L"LaunchVistaplex.exe", L"{show.ppt} -c0", L"Vistaplex Launcher", kShowUsage},
                    UsageRun{L"LaunchVistaplex.exe", L"{party.VXS} -m2", L"Vistaplex Launcher", kShowUsage},
                    UsageRun{L"LaunchCrawlmark.exe", L"", L"Crawlmark Launcher", kTickerUsage},
                    UsageRun{L"LaunchCrawlmark.exe", L"{news.ppt} -m", L"Crawlmark Launcher", kTickerUsage},
                    UsageRun{L"LaunchTiledWall.exe", L"", L"Tiled Wall Show Launcher", kWallUsage},
                    UsageRun{L"LaunchTiledWall.exe", L"{wall.ppt} -X3", L"Tiled Wall Show Launcher", kWallUsage}));

// ---- the launchers --------------------------------------------------------------------------

struct LauncherRun {
    const wchar_t* program;
    const wchar_t* arguments;        // {name} stands for the quoted path of a test file
    const wchar_t* version;
    std::vector<std::string> runs;   // the Run lines; {name} stands for the file's journal text
};

void PrintTo(const LauncherRun& run, std::ostream* os) {
    *os << NameOf(run.program) << "_" << NameOf(run.arguments) << "_v" << NameOf(run.version);
}

using LauncherRuns = ProgramsEndToEndWith<LauncherRun>;

// Version first, Visible second, then the macros in order.
TEST_P(LauncherRuns, CreateTheHostMakeItVisibleAndRunTheMacros) {
    SetUserText(product::kStandInSettingsKey, L"Version", GetParam().version);
    // A show with -s asks its settings first; the add-in's dialog is cancelled, so nothing starts.
    const std::wstring arguments = GetParam().arguments;
    const bool asksSettings = std::wstring_view(GetParam().program) == L"LaunchVistaplex.exe" &&
                              arguments.find(L"-s") != std::wstring::npos && arguments.find(L".VXS") == std::wstring::npos;
    bool settingsShown = false;
    ProgramResult result;
    {
        std::optional<ForeignDialogScript> settings;
        if (asksSettings)
            settings.emplace(L"Show Settings", [&](HWND dialog) {
                settingsShown = true;
                Keyboard(dialog).Tap(VK_ESCAPE);
            });
        result = RunProgram(GetParam().program, Expand(arguments));
    }
    EXPECT_EQ(settingsShown, asksSettings);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.boxes.empty());
    std::vector<std::string> expected{kReadVersion, kSetVisible};
    for (const std::string& run : GetParam().runs) expected.push_back(ExpandJournal(run));
    EXPECT_EQ(CallsOnly(), expected);
}

const std::string kExitNew = RunLine({"BSTR=\"Vistaplex.ppam!ExitVistaplexSession\""});
const std::string kExitOld = RunLine({"BSTR=\"Vistaplex.ppa!ExitVistaplexSession\""});

INSTANTIATE_TEST_SUITE_P(
    Table, LauncherRuns,
    testing::Values(
        LauncherRun{L"LaunchVistaplex.exe", L"{show.ppt} -m2 -c3", L"16.0",
                    {RunLine({"BSTR=\"Vistaplex.ppam!VistaplexLaunchShow\"", "BSTR|BYREF={show.ppt}", Int(2), Int(3),
                              BoolRef(true)})}},
        LauncherRun{L"LaunchVistaplex.exe", L"{show.ppt} -s -e", L"16.0",
                    {kExitNew, RunLine({"BSTR=\"Vistaplex.ppam!VistaplexLaunchShow\"", "BSTR|BYREF={show.ppt}", Int(1),
                                        Int(1), BoolRef(false)})}},
        LauncherRun{L"LaunchVistaplex.exe", L"{party.VXS} -s", L"12.0",
                    {RunLine({"BSTR=\"Vistaplex.ppam!VistaplexLaunchSession\"", "BSTR|BYREF={party.VXS}",
                              BoolRef(false)})}},
        LauncherRun{L"LaunchVistaplex.exe", L"-E", L"10.0", {kExitOld}},
        LauncherRun{L"LaunchCrawlmark.exe", L"{news.ppt} -m3 -e", L"11.0",
                    {kExitOld, RunLine({"BSTR=\"Vistaplex.ppa!VistaplexLaunchCrawlmark\"", "BSTR|BYREF={news.ppt}",
                                        Int(3)})}},
        LauncherRun{L"LaunchCrawlmark.exe", L"-e", L"16.0", {kExitNew}},
        LauncherRun{L"LaunchTiledWall.exe", L"{wall.ppt} -x3 -y2", L"16.0",
                    {RunLine({"BSTR=\"Vistaplex.ppam!TiledWallLaunchShow\"", "BSTR|BYREF={wall.ppt}", Int(3), Int(2)})}},
        LauncherRun{L"LaunchTiledWall.exe", L"{wall.ppt}", L"", 
                    {RunLine({"BSTR=\"Vistaplex.ppa!TiledWallLaunchShow\"", "BSTR|BYREF={wall.ppt}", Int(1), Int(1)})}}));

struct FailedRun {
    const wchar_t* program;
    const wchar_t* arguments;
    const wchar_t* version;
    const wchar_t* failure;
    std::string run;  // the one Run the host is asked for, the one that fails
    const wchar_t* caption;
    const wchar_t* sessionTitle;  // null: no box
};

void PrintTo(const FailedRun& run, std::ostream* os) {
    *os << NameOf(run.program) << "_" << NameOf(run.arguments) << "_" << NameOf(run.failure);
}

using FailedRuns = ProgramsEndToEndWith<FailedRun>;

// The first failing Run ends the guard: Quit follows at once, and only the add-in's code
// 0x80048240 is reported.
TEST_P(FailedRuns, QuitTheHostAndReportOnlyTheAddInCode) {
    SetUserText(product::kStandInSettingsKey, L"Version", GetParam().version);
    SetUserText(product::kStandInSettingsKey, L"RunFailure", GetParam().failure);
    const ProgramResult result = RunProgram(GetParam().program, Expand(GetParam().arguments));
    EXPECT_EQ(result.exitCode, 0u);
    if (GetParam().sessionTitle) {
        ExpectBox(result, GetParam().caption,
                  L"Unable to start " + std::wstring(GetParam().sessionTitle) +
                      L".\r\n\r\nPlease make sure that Vistaplex addin has been loaded successfully.",
                  MessageBoxIcon::Error);
    } else {
        EXPECT_TRUE(result.boxes.empty());
    }
    EXPECT_EQ(CallsOnly(), (std::vector<std::string>{kReadVersion, kSetVisible, ExpandJournal(GetParam().run), kQuit}));
}

const std::string kShowOnOneMonitor = RunLine(
    {"BSTR=\"Vistaplex.ppam!VistaplexLaunchShow\"", "BSTR|BYREF={show.ppt}", Int(1), Int(1), BoolRef(true)});
const std::string kWallOfOne =
    RunLine({"BSTR=\"Vistaplex.ppam!TiledWallLaunchShow\"", "BSTR|BYREF={wall.ppt}", Int(1), Int(1)});

INSTANTIATE_TEST_SUITE_P(
    Table, FailedRuns,
    testing::Values(
        FailedRun{L"LaunchVistaplex.exe", L"{show.ppt}", L"16.0", L"0x80048240", kShowOnOneMonitor,
                  L"Vistaplex Launcher", L"Vistaplex Session"},
        // the exit macro fails first, so the launch macro is never run
        FailedRun{L"LaunchVistaplex.exe", L"{show.ppt} -e", L"16.0", L"0x80048240", kExitNew, L"Vistaplex Launcher",
                  L"Vistaplex Session"},
        FailedRun{L"LaunchCrawlmark.exe", L"{news.ppt}", L"11.0", L"0x80048240",
                  RunLine({"BSTR=\"Vistaplex.ppa!VistaplexLaunchCrawlmark\"", "BSTR|BYREF={news.ppt}", Int(1)}),
                  L"Crawlmark Launcher", L"Crawlmark Session"},
        FailedRun{L"LaunchTiledWall.exe", L"{wall.ppt}", L"16.0", L"0x80048240", kWallOfOne, L"Tiled Wall Show Launcher",
                  L"Tiled Wall Show Session"},
        FailedRun{L"LaunchVistaplex.exe", L"-e", L"10.0", L"0x80004005", kExitOld, L"Vistaplex Launcher", nullptr},
        FailedRun{L"LaunchTiledWall.exe", L"{wall.ppt}", L"16.0", L"0x80048241", kWallOfOne, L"Tiled Wall Show Launcher",
                  nullptr}));

TEST_F(ProgramsEndToEnd, LaunchersReportMissingFiles) {
    ProgramResult result = RunProgram(L"LaunchCrawlmark.exe", L"\"" + Path(L"missing.ppt") + L"\"");
    EXPECT_EQ(result.exitCode, 0u);
    ExpectBox(result, L"Crawlmark Launcher", L"File \"" + Path(L"missing.ppt") + L"\" does not exist",
              MessageBoxIcon::Error);
    // A folder is not a file, and the tiled-wall launcher has no exit-only mode.
    result = RunProgram(L"LaunchVistaplex.exe", L"\"" + work_ + L"\"");
    EXPECT_EQ(result.exitCode, 0u);
    ExpectBox(result, L"Vistaplex Launcher", L"File \"" + work_ + L"\" does not exist", MessageBoxIcon::Error);
    result = RunProgram(L"LaunchTiledWall.exe", L"-e");
    EXPECT_EQ(result.exitCode, 0u);
    ExpectBox(result, L"Tiled Wall Show Launcher", L"File \"-e\" does not exist", MessageBoxIcon::Error);
    EXPECT_TRUE(CallsOnly().empty());
}

TEST_F(ProgramsEndToEnd, LaunchersReportAHostThatCannotBeCreated) {
    ASSERT_EQ(support::RunToEnd(L"\"" + host_ + L"\" /unregserver"), 0u);
    const std::pair<const wchar_t*, const wchar_t*> programs[] = {
        {L"LaunchVistaplex.exe", L"Vistaplex Launcher"},
        {L"LaunchCrawlmark.exe", L"Crawlmark Launcher"},
        {L"LaunchTiledWall.exe", L"Tiled Wall Show Launcher"},
    };
    for (const auto& [program, title] : programs) {
        const std::wstring arguments =
            std::wstring(program) == L"LaunchTiledWall.exe" ? L"\"" + Path(L"wall.ppt") + L"\"" : L"-e";
        const ProgramResult result = RunProgram(program, arguments);
        EXPECT_EQ(result.exitCode, 0u) << Utf8(program);
        ExpectBox(result, title, L"A valid installation of PowerPoint is required to run " + std::wstring(title) + L".",
                  MessageBoxIcon::Error);
    }
    EXPECT_TRUE(CallsOnly().empty());
}

// ---- catalogues -----------------------------------------------------------------------------

TEST_F(ProgramsEndToEnd, MessagesComeFromTheCatalogueOfTheUsersLanguage) {
    const std::wstring install = work_ + L"\\install";
    const std::wstring messages = install + L"\\Messages";
    ASSERT_TRUE(::CreateDirectoryW(install.c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryW(messages.c_str(), nullptr));
    wchar_t name[16];
    std::swprintf(name, 16, L"%x.lcl", static_cast<unsigned>(::GetUserDefaultLangID()));
    const std::wstring catalogue = messages + L"\\" + name;
    {
        std::ofstream file(std::filesystem::path(catalogue), std::ios::binary);
        file << "\xEF\xBB\xBF; catalogue for the programs' tests\r\n"
             << "<SP>~LaunchCrawlmarkUsage~\"Gebrauch:<1310>LaunchCrawlmark \xC2\xBB" "Datei\xC2\xAB<9>-m<Monitor>\"\r\n"
             << "<SP>~FileNotFound~\"Die Datei \xE2\x80\x9E%s1%\xE2\x80\x9C fehlt (%s1%)\"\r\n";
    }
    // In the registry view that the programs read: a 32-bit program sees the 32-bit one.
    const REGSAM view = Is32BitProgram(L"LaunchCrawlmark.exe") ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
    std::optional<InstallPathValue> installPath;
    ASSERT_NO_THROW(installPath.emplace(view));
    installPath->SetText(install);

    const ProgramResult usage = RunProgram(L"LaunchCrawlmark.exe", L"");
    const ProgramResult missing = RunProgram(L"LaunchCrawlmark.exe", L"nothing.ppt");
    // A key the catalogue lacks keeps its English default, escapes replaced.
    const ProgramResult other = RunProgram(L"LaunchTiledWall.exe", L"");

    installPath.reset();
    ::DeleteFileW(catalogue.c_str());
    ::RemoveDirectoryW(messages.c_str());
    ::RemoveDirectoryW(install.c_str());

    ExpectBox(usage, L"Crawlmark Launcher", L"Gebrauch:\r\nLaunchCrawlmark \u00BBDatei\u00AB\t-m<Monitor>",
              MessageBoxIcon::Information);
    ExpectBox(missing, L"Crawlmark Launcher", L"Die Datei \u201Enothing.ppt\u201C fehlt (nothing.ppt)",
              MessageBoxIcon::Error);
    ASSERT_EQ(other.boxes.size(), 1u);
    EXPECT_EQ(other.boxes[0].text.rfind(L"Tiled Wall Show Launcher Usage:\r\n\r\nLaunchTiledWall", 0), 0u);
}

}  // namespace
}  // namespace vx::test
