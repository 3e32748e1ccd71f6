// The add-in's ribbon callbacks, each called as the ribbon calls a button's onAction: the core's
// export with the stand-in's application object and the button's IRibbonControl, in the host's
// process. The dialogs they open are driven from here with keys and read back.
#include "addin/dialogs/core/DialogForms.h"
#include "tests/support/MonitorMapScreen.h"
#include "support/ForeignDialogs.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/RecordingBrowser.h"
#include "tests/windows/standin/HostFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

using namespace vx::support;
using namespace vx::test;
using vx::addin::dialogs::LineControlId;

namespace {

// The visible top-level windows of a class in other processes.
int ForeignWindowCount(const wchar_t* className) {
    return static_cast<int>(ForeignWindows([&](HWND wnd) { return ClassOf(wnd) == className; }).size());
}

class Ribbon : public HostTest {
protected:
    // Presses the button while `script` answers the dialog of that title.
    HRESULT PressAndAnswer(const wchar_t* callback, const wchar_t* buttonId, const std::wstring& title,
                           std::function<void(HWND, Keyboard&)> script) {
        HRESULT hr = E_FAIL;
        {
            ForeignDialogScript answer(title, [&](HWND dialog) {
                dialogSeen = true;
                Keyboard keys(dialog);
                script(dialog, keys);
                WaitForClose(dialog, 10000);
            });
            hr = Press(callback, buttonId);
        }
        return hr;
    }
    std::vector<std::string> Shows() { return LinesStartingWith(Status(), "status\tshow\t"); }
    int Opened() const {
        int opened = 0;
        for (const std::string& line : Journal()) opened += line.rfind("model\tPresentations.Open\t", 0) == 0;
        return opened;
    }

    bool dialogSeen = false;
};

TEST_F(Ribbon, StartShowsSaveEndOpenWallTickerAsAUserDoes) {
    const std::wstring a = Deck(L"RibbonA.pptx"), b = Deck(L"RibbonB.pptx");
    // Start shows...: two lines typed, Start.
    ASSERT_EQ(PressAndAnswer(L"OnStartShows", L"VistaplexStartShows", L"Start Shows",
                             [&](HWND, Keyboard& keys) {
                                 keys.Type(a);
                                 keys.Alt(L'a').Type(b);  // "&Add show": the new line on the next free monitor
                                 keys.Tap(VK_RETURN);
                             }),
              S_OK);
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(JournalHas("ribbon\tOnStartShows\t\"VistaplexStartShows\""));
    auto shows = Shows();
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(Field(shows[0], "title"), "\"RibbonA\"");
    EXPECT_EQ(Field(shows[1], "title"), "\"RibbonB\"");
    const auto windows = LinesStartingWith(Status(), "status\twindow\t");
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(Field(windows[0], "monitor"), "1");
    EXPECT_EQ(Field(windows[1], "monitor"), "2");

    // Save session...: the engine's save dialog, a name typed without its extension.
    const std::wstring session = BinFolder() + L"decks\\ribbon-session";
    ::DeleteFileW((session + L".vxs").c_str());
    ASSERT_EQ(PressAndAnswer(L"OnSaveSession", L"VistaplexSaveSession", L"Save Vistaplex Session",
                             [&](HWND, Keyboard& keys) { keys.Type(session).Tap(VK_RETURN); }),
              S_OK);
    std::ifstream saved(std::string(session.begin(), session.end()) + ".vxs", std::ios::binary);
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find("RibbonA.pptx"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("RibbonB.pptx"), std::string::npos) << text.str();

    // End session.
    ASSERT_EQ(Press(L"OnEndSession", L"VistaplexEndSession"), S_OK);
    EXPECT_EQ(LinesStartingWith(Status(), "status\tsession\tclosed").size(), 1u);

    // Open session...: the engine's open dialog, the file saved above; both shows start again.
    const int openedBefore = Opened();
    ASSERT_EQ(PressAndAnswer(L"OnOpenSession", L"VistaplexOpenSession", L"Load Vistaplex Session",
                             [&](HWND, Keyboard& keys) { keys.Type(session + L".vxs").Tap(VK_RETURN); }),
              S_OK);
    EXPECT_EQ(Opened(), openedBefore + 2);
    EXPECT_EQ(LinesStartingWith(Status(), "status\tsession\topen\tshows=2").size(), 1u);
    ASSERT_EQ(Press(L"OnEndSession", L"VistaplexEndSession"), S_OK);

    // Tiled wall...: two columns, one row.
    ASSERT_EQ(PressAndAnswer(L"OnTiledWall", L"VistaplexTiledWall", L"Tiled Wall",
                             [&](HWND, Keyboard& keys) {
                                 keys.Type(a);
                                 keys.Alt(L'c').Retype(L"2");
                                 keys.Alt(L'r').Retype(L"1");
                                 keys.Tap(VK_RETURN);
                             }),
              S_OK);
    shows = Shows();
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(Field(shows[0], "kind"), "tiledwall");

    // Ticker...: the layout presentation on monitor 3.
    ASSERT_EQ(PressAndAnswer(L"OnTicker", L"VistaplexTicker", L"Ticker",
                             [&](HWND, Keyboard& keys) {
                                 keys.Type(b);
                                 keys.Alt(L'o').Retype(L"3");
                                 keys.Tap(VK_RETURN);
                             }),
              S_OK);
    const auto tickers = LinesStartingWith(Status(), "status\tticker\t");
    ASSERT_EQ(tickers.size(), 1u);
    EXPECT_EQ(Field(tickers[0], "monitor"), "3");
    ASSERT_EQ(Press(L"OnEndSession", L"VistaplexEndSession"), S_OK);
    EXPECT_TRUE(LinesStartingWith(Status(), "status\tticker\t").empty());
}

// Cancel in every dialog a button opens starts and writes nothing.
TEST_F(Ribbon, CancelInEveryDialogStartsNothing) {
    const struct {
        const wchar_t* callback;
        const wchar_t* button;
        const wchar_t* title;
    } buttons[] = {
        {L"OnStartShows", L"VistaplexStartShows", L"Start Shows"},
        {L"OnTiledWall", L"VistaplexTiledWall", L"Tiled Wall"},
        {L"OnTicker", L"VistaplexTicker", L"Ticker"},
        {L"OnOpenSession", L"VistaplexOpenSession", L"Load Vistaplex Session"},
        {L"OnSaveSession", L"VistaplexSaveSession", L"Save Vistaplex Session"},
    };
    for (const auto& button : buttons) {
        dialogSeen = false;
        EXPECT_EQ(PressAndAnswer(button.callback, button.button, button.title,
                                 [](HWND, Keyboard& keys) { keys.Tap(VK_ESCAPE); }),
                  S_OK);
        EXPECT_TRUE(dialogSeen) << std::string(button.callback, button.callback + ::wcslen(button.callback));
    }
    EXPECT_EQ(Opened(), 0);
    EXPECT_TRUE(Shows().empty());
    EXPECT_TRUE(LinesStartingWith(Status(), "status\tticker\t").empty());
}

// A click on the dialog's monitor map places the selected line: the show starts on the monitor
// clicked, as the journal of the host's calls and the show's window both say.
TEST_F(Ribbon, StartShowsPlacesALineWhereTheMapIsClicked) {
    const std::vector<vx::addin::dialogs::MonitorBounds> monitors{
        {1, {0, 0, 1280, 1024}}, {2, {-1024, 0, 1024, 768}}, {3, {1280, 0, 800, 600}}};
    const std::wstring a = Deck(L"RibbonA.pptx"), b = Deck(L"RibbonB.pptx");
    ASSERT_EQ(PressAndAnswer(L"OnStartShows", L"VistaplexStartShows", L"Start Shows",
                             [&](HWND dialog, Keyboard& keys) {
                                 HWND map = ::GetDlgItem(dialog, vx::addin::dialogs::StartShowsForm().Find(u"MonitorMap")->id);
                                 keys.Type(a);
                                 keys.Alt(L'a').Type(b);  // line 2, on monitor 2, is the selected line
                                 keys.Click(MonitorOnScreen(map, monitors, 2));
                                 keys.Tap(VK_RETURN);
                             }),
              S_OK);
    EXPECT_TRUE(JournalHas("ribbon\tOnStartShows\t\"VistaplexStartShows\""));
    const auto windows = LinesStartingWith(Status(), "status\twindow\t");
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(Field(windows[0], "monitor"), "1");
    EXPECT_EQ(Field(windows[1], "monitor"), "3");
    EXPECT_TRUE(JournalHas(windows[1])) << windows[1];
    EXPECT_EQ(Field(windows[1], "bounds"), "1280,0,800x600");  // the show's window covers the monitor clicked
}

// The starting slide's arrows stop at the slide count of a presentation the host has open (here:
// its show runs); nothing is opened to count one it has not.
TEST_F(Ribbon, StartShowsBoundsTheStartingSlideByThePresentationsSlideCount) {
    const std::wstring running = Deck(L"RibbonRunning.pptx"), other = Deck(L"RibbonOther.pptx");
    ASSERT_EQ(RunMacro(L"VistaplexLaunchShow", {Arg::TextRef(running), Arg::IntRef(3), Arg::IntRef(1), Arg::BoolRef(true)}), S_OK);
    const int openedBefore = Opened();
    std::vector<std::wstring> seen;
    ASSERT_EQ(PressAndAnswer(L"OnStartShows", L"VistaplexStartShows", L"Start Shows",
                             [&](HWND dialog, Keyboard& keys) {
                                 HWND slide = ::GetDlgItem(dialog, LineControlId(0, 4));
                                 for (const std::wstring& deck : {running, other}) {
                                     keys.Alt(L'p').Retype(deck);
                                     keys.Alt(L'l').Retype(L"1");
                                     for (int i = 0; i < 12; ++i) keys.Tap(VK_UP);
                                     seen.push_back(ForeignText(slide));
                                 }
                                 keys.Tap(VK_ESCAPE);
                             }),
              S_OK);
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"10", L"13"}));
    EXPECT_EQ(Opened(), openedBefore);
    EXPECT_TRUE(JournalHas("model\tPresentation.FullName\tMETHOD|PROPERTYGET"));
    EXPECT_EQ(RunMacro(L"ExitVistaplexSession", {}), S_OK);
}

// A presentation that does not exist and a monitor that does not exist are refused in the
// dialog, which stays open with the problem; Cancel then starts nothing.
TEST_F(Ribbon, StartShowsRefusesAMissingFileAndAMonitorThatDoesNotExist) {
    const std::wstring missing = BinFolder() + L"decks\\no such show.pptx";
    const std::wstring deck = Deck(L"RibbonC.pptx");
    std::vector<std::wstring> problems;
    ASSERT_EQ(PressAndAnswer(L"OnStartShows", L"VistaplexStartShows", L"Start Shows",
                             [&](HWND dialog, Keyboard& keys) {
                                 HWND problem = ::GetDlgItem(dialog, vx::addin::dialogs::StartShowsForm().Find(u"ProblemText")->id);
                                 keys.Type(missing).Tap(VK_RETURN);
                                 problems.push_back(ForeignText(problem));
                                 keys.Alt(L'p').Retype(deck);
                                 keys.Alt(L'f').Retype(L"7");
                                 keys.Tap(VK_RETURN);
                                 problems.push_back(ForeignText(problem));
                                 keys.Tap(VK_ESCAPE);
                             }),
              S_OK);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], L"The presentation \"" + missing + L"\" does not exist.");
    EXPECT_EQ(problems[1], L"There is no monitor 7. The monitors are numbered 1 to 3.");
    EXPECT_EQ(Opened(), 0);
}

TEST_F(Ribbon, MonitorNumbersShowOnEveryMonitorWhileTheCallbackRuns) {
    std::atomic<int> overlays{0};
    std::thread watch([&] { WaitUntil([&] { return (overlays = ForeignWindowCount(L"TMonitorNumForm")) >= 3; }, 20000); });
    EXPECT_EQ(Press(L"OnShowMonitorNumbers", L"VistaplexMonitorNumbers"), S_OK);
    watch.join();
    EXPECT_EQ(overlays, 3);
    EXPECT_EQ(ForeignWindowCount(L"TMonitorNumForm"), 0);
}

// Remote control: a running remote's window comes to the front; without one the program starts
// from the add-in's folder.
TEST_F(Ribbon, RemoteControlBringsTheRunningWindowToTheFrontOrStartsTheProgram) {
    const auto remoteWindow = [] { return ::FindWindowW(L"VistaplexRemoteWindow", nullptr); };
    ASSERT_EQ(remoteWindow(), nullptr) << "a remote control is running already";
    ASSERT_EQ(Press(L"OnRemoteControl", L"VistaplexRemoteControl"), S_OK);
    HWND started = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (started = remoteWindow()) != nullptr; }, 60000));
    DWORD processId = 0;
    ::GetWindowThreadProcessId(started, &processId);
    vx::UniqueHandle process(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId));
    ::SetForegroundWindow(::GetDesktopWindow());
    ASSERT_EQ(Press(L"OnRemoteControl", L"VistaplexRemoteControl"), S_OK);
    EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == started; }, 10000));
    // The same window: no second program.
    int windows = 0;
    WaitUntil([&] { return (windows = ForeignWindowCount(L"VistaplexRemoteWindow")) > 1; }, 2000);
    EXPECT_EQ(windows, 1);
    ::PostMessageW(started, WM_CLOSE, 0, 0);
    if (process && ::WaitForSingleObject(process.get(), 15000) != WAIT_OBJECT_0) ::TerminateProcess(process.get(), 1);
}

// Control panel: without a remote the program starts and opens its page in the browser with a
// one-time code; pressed again, the running remote opens it with a fresh code (pairing with the
// codes: tests/windows/remote/RemoteControlPanelTest.cpp).
TEST_F(Ribbon, ControlPanelStartsTheRemoteWhichOpensItsPageWithAFreshCodeEachTime) {
    const auto remoteWindow = [] { return ::FindWindowW(L"VistaplexRemoteWindow", nullptr); };
    ASSERT_EQ(remoteWindow(), nullptr) << "a remote control is running already";
    const RecordingBrowser browser(BinFolder() + L"url_recorder.exe",
                                   BinFolder() + L"ribbon-opened-addresses.txt");
    const std::regex pairingAddress("http://127\\.0\\.0\\.1:8780/#[0-9a-f]{32}");
    ASSERT_EQ(Press(L"OnControlPanel", L"VistaplexControlPanel"), S_OK);
    EXPECT_TRUE(JournalHas("ribbon\tOnControlPanel\t\"VistaplexControlPanel\""));
    ASSERT_TRUE(WaitUntil([&] { return browser.Addresses().size() == 1; }, 60000));
    HWND started = remoteWindow();
    ASSERT_NE(started, nullptr);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(started, &processId);
    vx::UniqueHandle process(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId));

    ASSERT_EQ(Press(L"OnControlPanel", L"VistaplexControlPanel"), S_OK);
    ASSERT_TRUE(WaitUntil([&] { return browser.Addresses().size() == 2; }, 10000));
    const std::vector<std::string> opened = browser.Addresses();
    for (const std::string& address : opened) EXPECT_TRUE(std::regex_match(address, pairingAddress)) << address;
    EXPECT_NE(opened[0], opened[1]) << "a fresh code each time";
    int windows = 0;
    WaitUntil([&] { return (windows = ForeignWindowCount(L"VistaplexRemoteWindow")) > 1; }, 2000);
    EXPECT_EQ(windows, 1) << "the running remote opened it";
    ::PostMessageW(started, WM_CLOSE, 0, 0);
    if (process && ::WaitForSingleObject(process.get(), 15000) != WAIT_OBJECT_0) ::TerminateProcess(process.get(), 1);
}

}  // namespace
