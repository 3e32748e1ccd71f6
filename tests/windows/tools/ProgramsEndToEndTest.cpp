// The four programs against the stand-in host: macro calls in the host's journal, the message
// boxes on the screen, and the exit codes.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <cwchar>

#include <string>
#include <vector>

namespace vx::test {
namespace {

constexpr wchar_t kSettings[] = L"Software\\Lumenwald\\VistaplexStandIn";
constexpr wchar_t kInstallKey[] = L"Software\\Lumenwald\\Vistaplex";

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

const std::string kReadVersion = Line({"call", "Version", "METHOD|PROPERTYGET"});
const std::string kSetVisible = Line({"call", "Visible", "PROPERTYPUT", "BOOL=-1"});
const std::string kQuit = Line({"call", "Quit", "METHOD"});
const std::string kReadAddIns = Line({"call", "AddIns", "METHOD|PROPERTYGET"});
const std::string kItemVistaplex = Line({"call", "Item", "METHOD", "BSTR=\"Vistaplex\""});

std::string Int(int value) { return "I4|BYREF=" + std::to_string(value); }
std::string BoolRef(bool value) { return value ? "BOOL|BYREF=-1" : "BOOL|BYREF=0"; }
std::string BoolValue(bool value) { return value ? "BOOL=-1" : "BOOL=0"; }

class ProgramsEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        host_ = BinaryFolder() + L"\\VistaplexHost.exe";
        if (!FileExists(host_)) GTEST_SKIP() << "VistaplexHost.exe is not built beside the tests";
        ASSERT_EQ(RunAndWait(L"\"" + host_ + L"\" /regserver"), 0u);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kSettings);
        const std::wstring id = std::to_wstring(::GetCurrentProcessId());
        journal_ = TempFolder() + L"\\vx-tools-journal-" + id + L".txt";
        ::DeleteFileW(journal_.c_str());
        SetUserText(kSettings, L"Journal", journal_);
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
        RunAndWait(L"\"" + host_ + L"\" /stop");
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kSettings);
        ::DeleteFileW(journal_.c_str());
        for (const wchar_t* name : {L"show.ppt", L"party.VXS", L"news.ppt", L"wall.ppt"})
            ::DeleteFileW((work_ + L"\\" + name).c_str());
        ::RemoveDirectoryW(work_.c_str());
    }

    std::wstring Path(const wchar_t* name) const { return work_ + L"\\" + name; }
    std::string JournalPath(const wchar_t* name) const { return Quoted(Utf8(Path(name))); }
    std::vector<std::string> Calls() const { return JournalLines(journal_, {"call", "fail"}); }
    std::vector<std::string> CallsOnly() const { return JournalLines(journal_, {"call"}); }
    void ClearJournal() const { ::DeleteFileW(journal_.c_str()); }

    // The host started by hand, as the controller expects to find it; waits until it is
    // registered as the running object.
    void StartRunningHost() {
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        std::wstring commandLine = L"\"" + host_ + L"\" /automation";
        ASSERT_TRUE(::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        UniqueHandle process(pi.hProcess), thread(pi.hThread);
        ::CoInitialize(nullptr);
        CLSID id{};
        ASSERT_HRESULT_SUCCEEDED(::CLSIDFromProgID(L"PowerPoint.Application", &id));
        bool running = false;
        for (int attempt = 0; attempt < 600 && !running; ++attempt) {
            ComPtr<IUnknown> object;
            running = SUCCEEDED(::GetActiveObject(id, nullptr, object.put())) && object;
            if (!running) ::Sleep(100);
        }
        ::CoUninitialize();
        ASSERT_TRUE(running) << "the host did not register as the running object";
    }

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

// ---- the controller -------------------------------------------------------------------------

struct ControllerRun {
    std::wstring arguments;
    std::wstring version;
    std::string run;  // the Run line expected in the journal
};

TEST_F(ProgramsEndToEnd, ControllerChecksTheAddInAndRunsTheCommandsMacro) {
    StartRunningHost();
    const std::vector<ControllerRun> runs{
        {L"next 2", L"16.0", RunLine({"BSTR|BYREF=\"Vistaplex.ppam!GotoNextSlide\"", Int(2)})},
        {L"NEXT -3", L"12.0", RunLine({"BSTR|BYREF=\"Vistaplex.ppam!GotoNextSlide\"", Int(0)})},
        {L"normal 1", L"11.0", RunLine({"BSTR|BYREF=\"Vistaplex.ppa!ChangeSlideToBlack\"", Int(1), BoolValue(false)})},
        {L"black $A", L"9.0", RunLine({"BSTR|BYREF=\"Vistaplex.ppam!ChangeSlideToBlack\"", Int(10), BoolValue(true)})},
        {L"slideindex 3 -5", L"14.0", RunLine({"BSTR|BYREF=\"Vistaplex.ppam!GotoSlideIndex\"", Int(3), Int(1)})},
        {L"slideindex 1 12 99", L"", RunLine({"BSTR|BYREF=\"Vistaplex.ppa!GotoSlideIndex\"", Int(1), Int(12)})},
        {L"resume 4", L"16.0", RunLine({"BSTR|BYREF=\"Vistaplex.ppam!PauseResumeSlideShow\"", Int(4), BoolValue(false)})},
        {L"white 0", L"16.0", RunLine({"BSTR|BYREF=\"Vistaplex.ppam!ChangeSlideToWhite\"", Int(0), BoolValue(true)})},
    };
    for (const ControllerRun& run : runs) {
        SCOPED_TRACE(Utf8(run.arguments));
        ClearJournal();
        SetUserText(kSettings, L"Version", run.version);
        const ProgramResult result = RunProgram(L"VistaplexControl.exe", run.arguments);
        EXPECT_EQ(result.exitCode, 0u);
        EXPECT_TRUE(result.boxes.empty());
        // Never Visible, never Quit: the controller only reads and runs.
        EXPECT_EQ(CallsOnly(), (std::vector<std::string>{kReadAddIns, kItemVistaplex, kReadVersion, run.run}));
    }
}

TEST_F(ProgramsEndToEnd, ControllerReportsAnAddInThatIsNotLoaded) {
    StartRunningHost();
    SetUserNumber(kSettings, L"AddInLoaded", 0);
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
    SetUserText(kSettings, L"RunFailure", L"0x80048240");
    const ProgramResult result = RunProgram(L"VistaplexControl.exe", L"pause 2");
    EXPECT_EQ(result.exitCode, 1u);
    ASSERT_EQ(result.boxes.size(), 1u);
    EXPECT_EQ(result.boxes[0].caption, L"Application Error");
    EXPECT_EQ(result.boxes[0].text.rfind(L"AutomationError: ", 0), 0u) << Utf8(result.boxes[0].text);
    EXPECT_EQ(result.boxes[0].icon, MessageBoxIcon::Error);
    const std::vector<std::string> calls = CallsOnly();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), RunLine({"BSTR|BYREF=\"Vistaplex.ppam!PauseResumeSlideShow\"", Int(2), BoolValue(true)}));
}

// ---- usage boxes ----------------------------------------------------------------------------

struct UsageRun {
    const wchar_t* program;
    const wchar_t* arguments;
    const wchar_t* caption;
    const wchar_t* text;
};

TEST_F(ProgramsEndToEnd, UsageBoxesShowTheExactTexts) {
    const std::wstring controller =
        L"Vistaplex Controller Usage:\r\n  VistaplexControl <command> <params>\r\n\r\nCommands:\r\n"
        L"  first <row>\t\t - goto first slide.\r\n  previous <row>\t\t - goto previous slide.\r\n"
        L"  next <row>\t\t - goto next slide.\r\n  last <row>\t\t - goto last slide.\r\n"
        L"  lastviewed <row>\t\t - goto last viewed slide.\r\n  slideindex <row> <index>\t - goto slide by index.\r\n"
        L"  black <row>\t\t - pause and show black screen.\r\n  white <row>\t\t - pause and show white screen.\r\n"
        L"  normal <row>\t\t - resume normal slide show.\r\n  pause <row>\t\t - pause slide show.\r\n"
        L"  resume <row>\t\t - resume normal slide show.";
    const std::wstring show =
        L"Vistaplex Launcher Usage:\r\n\r\nLaunchVistaplex \"filename.ppt\" [-m<from_monitor>] [-c<monitor_count>] "
        L"[-s] [-e]\r\nLaunchVistaplex \"filename.vxs\" [-s] [-e]\r\nLaunchVistaplex -e\r\n\r\nfilename.ppt\t\tThe "
        L"PowerPoint presentation file name\r\nfilename.vxs\t\tThe Vistaplex Session Settings file name\r\n"
        L"-c<monitor_count>\t\tSpan show across these many monitors\r\n-e\t\t\tExit the running Vistaplex Session\r\n"
        L"-m<from_monitor>\t\tStart the show from this monitor\r\n-s\t\t\tShow Vistaplex settings dialog";
    const std::wstring ticker =
        L"Crawlmark Launcher Usage:\r\n\r\nLaunchCrawlmark \"layout.ppt\" [-m<monitor>]\r\nLaunchCrawlmark -e\r\n\r\n"
        L"layout.ppt\t\tThe presentation file name for Crawlmark layout\r\n-m<monitor>\tStart Crawlmark on this "
        L"monitor\r\n-e\t\tExits the running Crawlmark Session";
    // The "<1310>" escapes of the default text arrive as line breaks.
    const std::wstring wall =
        L"Tiled Wall Show Launcher Usage:\r\n\r\nLaunchTiledWall \"filename.ppt\" [-x<monitor_count>] "
        L"[-y<monitor_count>]\r\n\r\n-x<monitor_count>\t\tSpan show across these many monitors wide\r\n"
        L"-y<monitor_count>\t\tSpan show across these many monitors in height";
    const std::wstring showFile = L"\"" + Path(L"show.ppt") + L"\"";
    const std::wstring sessionFile = L"\"" + Path(L"party.VXS") + L"\"";
    const std::wstring newsFile = L"\"" + Path(L"news.ppt") + L"\"";
    const std::wstring wallFile = L"\"" + Path(L"wall.ppt") + L"\"";
    const std::vector<std::pair<std::wstring, std::wstring>> runs[] = {
        {{L"VistaplexControl.exe", L""}, {L"VistaplexControl.exe", L"next"}, {L"VistaplexControl.exe", L"foo 1"}},
        {{L"LaunchVistaplex.exe", L""}, {L"LaunchVistaplex.exe", showFile + L" -E"},
         {L"LaunchVistaplex.exe", showFile + L" -c0"}, {L"LaunchVistaplex.exe", sessionFile + L" -m2"}},
        {{L"LaunchCrawlmark.exe", L""}, {L"LaunchCrawlmark.exe", newsFile + L" -m"}},
        {{L"LaunchTiledWall.exe", L""}, {L"LaunchTiledWall.exe", wallFile + L" -X3"}},
    };
    const std::pair<const wchar_t*, const std::wstring*> expected[] = {
        {L"Vistaplex Controller", &controller},
        {L"Vistaplex Launcher", &show},
        {L"Crawlmark Launcher", &ticker},
        {L"Tiled Wall Show Launcher", &wall},
    };
    for (std::size_t program = 0; program < std::size(expected); ++program) {
        for (const auto& [exe, arguments] : runs[program]) {
            SCOPED_TRACE(Utf8(exe + L" " + arguments));
            const ProgramResult result = RunProgram(exe, arguments);
            EXPECT_EQ(result.exitCode, 0u);
            ExpectBox(result, expected[program].first, *expected[program].second, MessageBoxIcon::Information);
        }
    }
    EXPECT_TRUE(CallsOnly().empty());
}

// ---- the launchers --------------------------------------------------------------------------

TEST_F(ProgramsEndToEnd, ShowLauncherRunsItsMacrosInOrder) {
    struct Case {
        std::wstring arguments;
        std::vector<std::string> runs;
    };
    const std::string exit = RunLine({"BSTR=\"Vistaplex.ppam!ExitVistaplexSession\""});
    const std::vector<Case> cases{
        {L"\"" + Path(L"show.ppt") + L"\" -m2 -c3",
         {RunLine({"BSTR=\"Vistaplex.ppam!VistaplexLaunchShow\"", "BSTR|BYREF=" + JournalPath(L"show.ppt"), Int(2),
                   Int(3), BoolRef(true)})}},
        {L"\"" + Path(L"show.ppt") + L"\" -s -e",
         {exit, RunLine({"BSTR=\"Vistaplex.ppam!VistaplexLaunchShow\"", "BSTR|BYREF=" + JournalPath(L"show.ppt"),
                         Int(1), Int(1), BoolRef(false)})}},
        {L"\"" + Path(L"party.VXS") + L"\" -s",
         {RunLine({"BSTR=\"Vistaplex.ppam!VistaplexLaunchSession\"", "BSTR|BYREF=" + JournalPath(L"party.VXS"),
                   BoolRef(false)})}},
        {L"-E", {exit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.arguments));
        ClearJournal();
        const ProgramResult result = RunProgram(L"LaunchVistaplex.exe", c.arguments);
        EXPECT_EQ(result.exitCode, 0u);
        EXPECT_TRUE(result.boxes.empty());
        std::vector<std::string> expected{kReadVersion, kSetVisible};
        expected.insert(expected.end(), c.runs.begin(), c.runs.end());
        EXPECT_EQ(CallsOnly(), expected);
    }
}

TEST_F(ProgramsEndToEnd, TickerAndTiledWallLaunchersRunTheirMacros) {
    SetUserText(kSettings, L"Version", L"11.0");
    ProgramResult result = RunProgram(L"LaunchCrawlmark.exe", L"\"" + Path(L"news.ppt") + L"\" -m3 -e");
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.boxes.empty());
    EXPECT_EQ(CallsOnly(),
              (std::vector<std::string>{
                  kReadVersion, kSetVisible, RunLine({"BSTR=\"Vistaplex.ppa!ExitVistaplexSession\""}),
                  RunLine({"BSTR=\"Vistaplex.ppa!VistaplexLaunchCrawlmark\"", "BSTR|BYREF=" + JournalPath(L"news.ppt"),
                           Int(3)})}));

    ClearJournal();
    SetUserText(kSettings, L"Version", L"16.0");
    result = RunProgram(L"LaunchTiledWall.exe", L"\"" + Path(L"wall.ppt") + L"\" -x3 -y2");
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.boxes.empty());
    EXPECT_EQ(CallsOnly(), (std::vector<std::string>{
                               kReadVersion, kSetVisible,
                               RunLine({"BSTR=\"Vistaplex.ppam!TiledWallLaunchShow\"",
                                        "BSTR|BYREF=" + JournalPath(L"wall.ppt"), Int(3), Int(2)})}));
}

TEST_F(ProgramsEndToEnd, FailedGuardedRunQuitsAndReportsOnlyTheAddInCode) {
    struct Case {
        const wchar_t* program;
        std::wstring arguments;
        const wchar_t* failure;
        const wchar_t* caption;
        const wchar_t* sessionTitle;  // null: no box
        std::size_t runs;             // Run calls before the failure ended the guard
    };
    const std::vector<Case> cases{
        {L"LaunchVistaplex.exe", L"\"" + Path(L"show.ppt") + L"\"", L"0x80048240", L"Vistaplex Launcher",
         L"Vistaplex Session", 1},
        // the exit macro fails first, so the launch macro is never run
        {L"LaunchVistaplex.exe", L"\"" + Path(L"show.ppt") + L"\" -e", L"0x80048240", L"Vistaplex Launcher",
         L"Vistaplex Session", 1},
        {L"LaunchCrawlmark.exe", L"\"" + Path(L"news.ppt") + L"\"", L"0x80048240", L"Crawlmark Launcher",
         L"Crawlmark Session", 1},
        {L"LaunchTiledWall.exe", L"\"" + Path(L"wall.ppt") + L"\"", L"0x80048240", L"Tiled Wall Show Launcher",
         L"Tiled Wall Show Session", 1},
        {L"LaunchVistaplex.exe", L"-e", L"0x80004005", L"Vistaplex Launcher", nullptr, 1},
        {L"LaunchTiledWall.exe", L"\"" + Path(L"wall.ppt") + L"\"", L"0x80048241", L"Tiled Wall Show Launcher", nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(std::wstring(c.program) + L" " + c.arguments + L" / " + c.failure));
        ClearJournal();
        SetUserText(kSettings, L"RunFailure", c.failure);
        const ProgramResult result = RunProgram(c.program, c.arguments);
        EXPECT_EQ(result.exitCode, 0u);
        if (c.sessionTitle) {
            ExpectBox(result, c.caption,
                      L"Unable to start " + std::wstring(c.sessionTitle) +
                          L".\r\n\r\nPlease make sure that Vistaplex addin has been loaded successfully.",
                      MessageBoxIcon::Error);
        } else {
            EXPECT_TRUE(result.boxes.empty());
        }
        const std::vector<std::string> calls = CallsOnly();
        ASSERT_EQ(calls.size(), 2 + c.runs + 1);
        EXPECT_EQ(calls[0], kReadVersion);
        EXPECT_EQ(calls[1], kSetVisible);
        EXPECT_EQ(calls[2].rfind("call\tRun\tMETHOD\t", 0), 0u);
        EXPECT_EQ(calls.back(), kQuit);
    }
}

TEST_F(ProgramsEndToEnd, LaunchersReportMissingFilesAndAMissingHost) {
    ProgramResult result = RunProgram(L"LaunchCrawlmark.exe", L"\"" + Path(L"missing.ppt") + L"\"");
    EXPECT_EQ(result.exitCode, 0u);
    ExpectBox(result, L"Crawlmark Launcher", L"File \"" + Path(L"missing.ppt") + L"\" does not exist",
              MessageBoxIcon::Error);
    // A folder is not a file, and the tiled-wall launcher has no exit-only mode.
    result = RunProgram(L"LaunchVistaplex.exe", L"\"" + work_ + L"\"");
    ExpectBox(result, L"Vistaplex Launcher", L"File \"" + work_ + L"\" does not exist", MessageBoxIcon::Error);
    result = RunProgram(L"LaunchTiledWall.exe", L"-e");
    ExpectBox(result, L"Tiled Wall Show Launcher", L"File \"-e\" does not exist", MessageBoxIcon::Error);
    EXPECT_TRUE(CallsOnly().empty());

    ASSERT_EQ(RunAndWait(L"\"" + host_ + L"\" /unregserver"), 0u);
    const std::pair<const wchar_t*, const wchar_t*> programs[] = {
        {L"LaunchVistaplex.exe", L"Vistaplex Launcher"},
        {L"LaunchCrawlmark.exe", L"Crawlmark Launcher"},
        {L"LaunchTiledWall.exe", L"Tiled Wall Show Launcher"},
    };
    for (const auto& [program, title] : programs) {
        const std::wstring arguments = std::wstring(program) == L"LaunchTiledWall.exe" ? L"\"" + Path(L"wall.ppt") + L"\"" : L"-e";
        result = RunProgram(program, arguments);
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
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kInstallKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    UniqueHkey installKey(key);
    ::RegSetValueExW(key, L"InstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(install.c_str()),
                     static_cast<DWORD>((install.size() + 1) * sizeof(wchar_t)));

    const ProgramResult usage = RunProgram(L"LaunchCrawlmark.exe", L"");
    const ProgramResult missing = RunProgram(L"LaunchCrawlmark.exe", L"nothing.ppt");
    // A key the catalogue lacks keeps its English default, escapes replaced.
    const ProgramResult other = RunProgram(L"LaunchTiledWall.exe", L"");

    ::RegDeleteValueW(key, L"InstallPath");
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
