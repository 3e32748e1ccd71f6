// The launch dialogs, opened as the add-in opens them and driven from a second thread with real
// keys as a user would: the choices they return, Cancel, invalid input reported in the dialog,
// the texts they show, the file-open dialog, the owner window and the size in dialog units.
#include "addin/dialogs/core/DialogForms.h"
#include "addin/dialogs/win/LaunchDialogs.h"
#include "addin/dialogs/win/MonitorMapControl.h"
#include "common/WinText.h"
#include "support/ProcessRunner.h"
#include "support/KeyboardDriver.h"
#include "tests/windows/dialogs/EveryDialog.h"
#include "tests/support/MonitorMapScreen.h"
#include "tests/windows/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <sstream>

using namespace vx::addin::dialogs;
using namespace vx::support;
using namespace vx::test;

namespace {

const std::vector<MonitorBounds> kMonitors{{1, 0, 0, 1280, 1024}, {2, -1024, 0, 1024, 768}, {3, 1280, 0, 800, 600}};

// What the script saw while the dialog was open.
struct Seen {
    std::wstring title;
    std::wstring problem;
    int focusedId = 0;
    std::vector<std::wstring> monitors;
    std::vector<std::wstring> buttons;
    bool keysConfirmed = false;
    bool stillOpen = false;
    std::vector<std::wstring> labels, buttonTexts;
};

HWND Control(HWND dialog, const DialogForm& form, std::u16string_view name) {
    return ::GetDlgItem(dialog, form.Find(name)->id);
}

HWND MapOf(HWND dialog, const DialogForm& form) { return Control(dialog, form, u"MonitorMap"); }


class LaunchDialogs : public testing::Test {
protected:
    void SetUp() override {
        for (const wchar_t* name : {L"a.pptx", L"b.pptx"}) {
            vx::UniqueFileHandle file(
                ::CreateFileW((scratch / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
            ASSERT_TRUE(file);
        }
        host.monitors = kMonitors;
        host.showMonitorNumbers = [this] { ++monitorNumbersShown; };
    }

    std::wstring File(const wchar_t* name) const { return scratch / name; }
    std::u16string File16(const wchar_t* name) const { return vx::FromWide(File(name)); }

    // Start shows with a.pptx on monitor 1 and a second line added for b.pptx (on monitor 2, the
    // selected line); `place` moves it on the map, Return starts. What the dialog chose.
    std::optional<std::vector<ShowChoice>> PlaceASecondLine(const std::function<void(HWND dialog, HWND map, Keyboard& keys)>& place) {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            HWND map = MapOf(dialog, StartShowsForm());
            Keyboard keys(dialog);
            keys.Alt(L'a').Type(File(L"b.pptx"));
            place(dialog, map, keys);
            keys.Tap(VK_RETURN);
            WaitForClose(dialog);
        });
        return RunStartShowsDialog(host, {{File16(L"a.pptx"), 1, 1, 1}});
    }

    ScratchFolder scratch;
    DialogHost host;
    std::atomic<int> monitorNumbersShown{0};
};

TEST_F(LaunchDialogs, StartShowsTypedWithKeysGivesEveryLine) {
    Seen seen;
    std::optional<std::vector<ShowChoice>> chosen;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            seen.title = TextOf(dialog);
            seen.focusedId = IdOf(FocusOf(dialog));
            seen.monitors = ListItems(Control(dialog, StartShowsForm(), u"MonitorList"));
            seen.labels = ControlTexts(dialog, L"Static");
            seen.buttonTexts = ControlTexts(dialog, L"Button");
            Keyboard keys(dialog);
            keys.Type(File(L"a.pptx"));
            keys.Alt(L'f').Type(L"3");  // "&First monitor" names line 1's box
            keys.Alt(L'l').Type(L"4");  // "Starting s&lide"
            keys.Alt(L'a');             // "&Add show": a new line, on the first monitor no line uses
            seen.buttons.push_back(TextOf(FocusOf(dialog)));  // the new line's presentation box, empty
            keys.Type(File(L"b.pptx"));
            keys.Tap(VK_TAB).Tap(VK_TAB).Tap(VK_TAB).Type(L"2");  // over the browse button and the first monitor
            keys.Alt(L'u');                                       // shows the monitor numbers
            seen.keysConfirmed = keys.Confirmed();
            keys.Tap(VK_RETURN);                                  // Start, the default button
            if (!WaitForClose(dialog, 5000)) seen.problem = TextOf(Control(dialog, StartShowsForm(), u"ProblemText"));
        });
        chosen = RunStartShowsDialog(host);
    }
    EXPECT_EQ(seen.title, L"Start Shows");
    EXPECT_TRUE(seen.keysConfirmed) << "the script could not see the dialog take its keys";
    EXPECT_EQ(seen.focusedId, LineControlId(0, 0));
    EXPECT_EQ(seen.labels, (std::vector<std::wstring>{L"&Presentation", L"&First monitor", L"&Number of monitors",
                                                      L"Starting s&lide", L"&Monitors:",
                                                      L"Arran&gement of the monitors:"}));
    EXPECT_EQ(seen.buttonTexts, (std::vector<std::wstring>{L"...", L"Remove", L"&Add show", L"Show monitor n&umbers",
                                                           L"&Start", L"Cancel"}));
    EXPECT_EQ(seen.monitors, (std::vector<std::wstring>{L"Monitor 1: 1280 x 1024 (0, 0)",
                                                        L"Monitor 2: 1024 x 768 (-1024, 0)",
                                                        L"Monitor 3: 800 x 600 (1280, 0)"}));
    EXPECT_EQ(seen.buttons, (std::vector<std::wstring>{L""}));
    EXPECT_EQ(monitorNumbersShown, 1);
    EXPECT_EQ(seen.problem, L"");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (std::vector<ShowChoice>{{File16(L"a.pptx"), 3, 1, 4}, {File16(L"b.pptx"), 1, 2, 1}}));
}

// Tab visits every control a user works with, line by line, then the buttons below, and wraps;
// Shift+Tab goes back. Labels are passed over.
TEST_F(LaunchDialogs, TabVisitsTheLinesThenTheButtonsAndWraps) {
    std::vector<int> forward, backward;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            Keyboard keys(dialog);
            for (int i = 0; i < 18; ++i) {
                forward.push_back(IdOf(FocusOf(dialog)));
                keys.Tap(VK_TAB);
            }
            for (int i = 0; i < 3; ++i) {
                keys.Tap(VK_TAB, {VK_SHIFT});
                backward.push_back(IdOf(FocusOf(dialog)));
            }
            keys.Tap(VK_ESCAPE);
            WaitForClose(dialog);
        });
        RunStartShowsDialog(host, {{File16(L"a.pptx"), 1, 1, 1}, {File16(L"b.pptx"), 2, 1, 1}});
    }
    const DialogForm& form = StartShowsForm();
    auto id = [&](std::u16string_view name) { return form.Find(name)->id; };
    std::vector<int> expected;
    for (std::size_t line = 0; line < 2; ++line)
        for (int column = 0; column < 6; ++column) expected.push_back(LineControlId(line, column));
    for (auto name : {u"AddButton", u"MonitorList", u"MonitorNumbersButton", u"MonitorMap", u"StartButton", u"CancelButton"})
        expected.push_back(id(name));
    EXPECT_EQ(forward, expected);
    // From the first box back: Cancel, Start, the monitor map.
    EXPECT_EQ(backward, (std::vector<int>{id(u"CancelButton"), id(u"StartButton"), id(u"MonitorMap")}));
}

// While the numbers are on the monitors (the engine dispatches messages meanwhile), the button
// that showed them is off, and a click on it that arrives then starts nothing; afterwards it is
// on and has the focus again.
TEST_F(LaunchDialogs, MonitorNumbersCannotStartAgainWhileShown) {
    std::vector<bool> buttonEnabled;
    HWND dialog = nullptr, button = nullptr;
    host.showMonitorNumbers = [&] {
        buttonEnabled.push_back(::IsWindowEnabled(button) != FALSE);
        // What a click on the button during the wait would bring.
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                       reinterpret_cast<LPARAM>(button));
    };
    int focusedAfter = 0;
    bool enabledAfter = false;
    {
        DialogScript script([&] {
            dialog = WaitForDialog();
            if (!dialog) return;
            button = Control(dialog, StartShowsForm(), u"MonitorNumbersButton");
            Keyboard keys(dialog);
            for (int i = 0; i < 7; ++i) keys.Tap(VK_TAB);  // line 1 (Remove is off), Add, the list, the button
            keys.Tap(VK_SPACE);
            enabledAfter = ::IsWindowEnabled(button) != FALSE;
            focusedAfter = IdOf(FocusOf(dialog));
            keys.Tap(VK_ESCAPE);
            WaitForClose(dialog);
        });
        RunStartShowsDialog(host);
    }
    EXPECT_EQ(buttonEnabled, (std::vector<bool>{false}));
    EXPECT_TRUE(enabledAfter);
    EXPECT_EQ(focusedAfter, StartShowsForm().Find(u"MonitorNumbersButton")->id);
}

TEST_F(LaunchDialogs, EscapeCancelsAndChoosesNothing) {
    std::optional<std::vector<ShowChoice>> chosen{std::vector<ShowChoice>{}};
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            Keyboard(dialog).Type(File(L"a.pptx")).Tap(VK_ESCAPE);
            WaitForClose(dialog);
        });
        chosen = RunStartShowsDialog(host);
    }
    EXPECT_FALSE(chosen);
}

TEST_F(LaunchDialogs, InvalidInputIsReportedInTheDialogWhichStaysOpen) {
    std::vector<Seen> steps;
    std::optional<std::vector<ShowChoice>> chosen;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            HWND problem = Control(dialog, StartShowsForm(), u"ProblemText");
            Keyboard keys(dialog);
            auto look = [&] {
                steps.push_back({});
                steps.back().problem = TextOf(problem);
                steps.back().focusedId = IdOf(FocusOf(dialog));
                steps.back().stillOpen = ::IsWindowVisible(dialog) != FALSE;
            };
            keys.Type(File(L"gone.pptx")).Tap(VK_RETURN);
            look();
            keys.Retype(File(L"a.pptx")).Alt(L'f').Type(L"7").Tap(VK_RETURN);
            look();
            keys.Retype(L"x").Tap(VK_RETURN);
            look();
            keys.Retype(L"3").Alt(L'n').Type(L"2").Tap(VK_RETURN);
            look();
            keys.Retype(L"0").Tap(VK_RETURN);
            look();
            keys.Alt(L'a').Type(File(L"b.pptx")).Tap(VK_RETURN);  // line 2 lands on monitor 1; line 1 still 0 monitors
            look();
            keys.Alt(L'n').Retype(L"1").Tap(VK_RETURN);  // line 1 on monitor 3, line 2 on monitor 1
            WaitForClose(dialog);
        });
        chosen = RunStartShowsDialog(host);
    }
    const std::wstring gone = File(L"gone.pptx");
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].problem, L"The presentation \"" + gone + L"\" does not exist.");
    EXPECT_EQ(steps[0].focusedId, LineControlId(0, 0));
    EXPECT_EQ(steps[1].problem, L"There is no monitor 7. The monitors are numbered 1 to 3.");
    EXPECT_EQ(steps[1].focusedId, LineControlId(0, 2));
    EXPECT_EQ(steps[2].problem, L"\"x\" is not a whole number.");
    EXPECT_EQ(steps[3].problem, L"From monitor 3, a show can span at most 1 monitors.");
    EXPECT_EQ(steps[3].focusedId, LineControlId(0, 3));
    EXPECT_EQ(steps[4].problem, L"Enter a number of 1 or more.");
    EXPECT_EQ(steps[5].problem, L"Show 1: Enter a number of 1 or more.");
    for (const Seen& step : steps) EXPECT_TRUE(step.stillOpen);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (std::vector<ShowChoice>{{File16(L"a.pptx"), 3, 1, 1}, {File16(L"b.pptx"), 1, 1, 1}}));
}

TEST_F(LaunchDialogs, TwoShowsOnOneMonitorAreRefusedAndALineCanBeRemoved) {
    Seen seen;
    bool removeEnabledWithOneLine = true, lineTwoGone = false;
    std::optional<std::vector<ShowChoice>> chosen;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            Keyboard keys(dialog);
            keys.Tap(VK_RETURN);
            seen.problem = TextOf(Control(dialog, StartShowsForm(), u"ProblemText"));
            seen.focusedId = IdOf(FocusOf(dialog));
            keys.Tap(VK_TAB).Tap(VK_TAB).Tap(VK_TAB);  // line 2: number of monitors, starting slide, Remove
            seen.buttons.push_back(TextOf(FocusOf(dialog)));
            keys.Tap(VK_SPACE);
            removeEnabledWithOneLine = ::IsWindowEnabled(::GetDlgItem(dialog, LineControlId(0, 5))) != FALSE;
            lineTwoGone = ::GetDlgItem(dialog, LineControlId(1, 0)) == nullptr;
            keys.Tap(VK_RETURN);
            WaitForClose(dialog);
        });
        chosen = RunStartShowsDialog(host, {{File16(L"a.pptx"), 1, 2, 1}, {File16(L"b.pptx"), 2, 1, 3}});
    }
    EXPECT_EQ(seen.problem, L"Show 2: Shows 1 and 2 would use the same monitor.");
    EXPECT_EQ(seen.focusedId, LineControlId(1, 2));
    EXPECT_EQ(seen.buttons, (std::vector<std::wstring>{L"Remove"}));
    EXPECT_TRUE(lineTwoGone);
    EXPECT_FALSE(removeEnabledWithOneLine);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (std::vector<ShowChoice>{{File16(L"a.pptx"), 1, 2, 1}}));
}

TEST_F(LaunchDialogs, OffersOneLinePerMonitorAtMost) {
    std::vector<bool> addEnabled;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            Keyboard keys(dialog);
            HWND add = Control(dialog, StartShowsForm(), u"AddButton");
            for (int i = 0; i < 3; ++i) {
                addEnabled.push_back(::IsWindowEnabled(add) != FALSE);
                keys.Alt(L'a');
            }
            addEnabled.push_back(::GetDlgItem(dialog, LineControlId(2, 0)) != nullptr);
            addEnabled.push_back(::GetDlgItem(dialog, LineControlId(3, 0)) != nullptr);
            keys.Tap(VK_ESCAPE);
            WaitForClose(dialog);
        });
        EXPECT_FALSE(RunStartShowsDialog(host));
    }
    EXPECT_EQ(addEnabled, (std::vector<bool>{true, true, false, true, false}));
}

TEST_F(LaunchDialogs, SettingsOfOneShowArePrefilledAndStartAsTheyStand) {
    struct {
        std::wstring title, presentation, from, count, slide;
        bool hasAdd = true;
    } seen;
    std::optional<ShowChoice> chosen;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            seen = {TextOf(dialog), TextOf(::GetDlgItem(dialog, LineControlId(0, 0))),
                    TextOf(::GetDlgItem(dialog, LineControlId(0, 2))), TextOf(::GetDlgItem(dialog, LineControlId(0, 3))),
                    TextOf(::GetDlgItem(dialog, LineControlId(0, 4))), ::GetDlgItem(dialog, 104) != nullptr};
            Keyboard(dialog).Tap(VK_RETURN);
            WaitForClose(dialog);
        });
        chosen = RunShowSettingsDialog(host, {File16(L"a.pptx"), 2, 2, 1});
    }
    EXPECT_EQ(seen.title, L"Show Settings");
    EXPECT_EQ(seen.presentation, File(L"a.pptx"));
    EXPECT_EQ(seen.from, L"2");
    EXPECT_EQ(seen.count, L"2");
    EXPECT_EQ(seen.slide, L"1");
    EXPECT_FALSE(seen.hasAdd);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (ShowChoice{File16(L"a.pptx"), 2, 2, 1}));
}

TEST_F(LaunchDialogs, SettingsCancelledStartNothing) {
    std::optional<ShowChoice> chosen = ShowChoice{};
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            Keyboard(dialog).Tap(VK_ESCAPE);
            WaitForClose(dialog);
        });
        chosen = RunShowSettingsDialog(host, {File16(L"a.pptx"), 1, 1, 1});
    }
    EXPECT_FALSE(chosen);
}

TEST_F(LaunchDialogs, TiledWallRefusesAWallLargerThanTheMonitors) {
    std::vector<std::wstring> problems;
    std::wstring title;
    std::optional<TiledWallChoice> chosen;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            title = TextOf(dialog);
            HWND problem = Control(dialog, TiledWallForm(), u"ProblemText");
            Keyboard keys(dialog);
            keys.Type(File(L"b.pptx")).Alt(L'c').Type(L"3").Alt(L'r').Type(L"2").Tap(VK_RETURN);
            problems.push_back(TextOf(problem));
            problems.push_back(std::to_wstring(IdOf(FocusOf(dialog))));
            keys.Retype(L"1").Tap(VK_RETURN);
            WaitForClose(dialog);
        });
        chosen = RunTiledWallDialog(host);
    }
    EXPECT_EQ(title, L"Tiled Wall");
    EXPECT_EQ(problems, (std::vector<std::wstring>{L"The wall needs 6 monitors, but there are only 3.",
                                                   std::to_wstring(TiledWallForm().Find(u"RowsEdit")->id)}));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (TiledWallChoice{File16(L"b.pptx"), 3, 1}));
}

TEST_F(LaunchDialogs, TickerRefusesAMonitorThatDoesNotExist) {
    std::wstring problem;
    std::optional<TickerChoice> chosen;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            Keyboard keys(dialog);
            keys.Type(File(L"a.pptx")).Alt(L'o').Type(L"4").Tap(VK_RETURN);
            problem = TextOf(Control(dialog, TickerForm(), u"ProblemText"));
            keys.Retype(L"3").Tap(VK_RETURN);
            WaitForClose(dialog);
        });
        chosen = RunTickerDialog(host);
    }
    EXPECT_EQ(problem, L"There is no monitor 4. The monitors are numbered 1 to 3.");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (TickerChoice{File16(L"a.pptx"), 3}));
}

// A name relative to the current folder, or a path in double quotes as the shell copies it,
// comes back as the file's full path.
TEST_F(LaunchDialogs, RelativeOrQuotedNamesComeBackAsFullPaths) {
    ASSERT_TRUE(::SetCurrentDirectoryW(scratch.Path().c_str()));  // the scratch folder puts the old one back
    std::optional<std::vector<ShowChoice>> chosen;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            Keyboard keys(dialog);
            keys.Type(L"a.pptx").Alt(L'a').Type(L"\"" + File(L"b.pptx") + L"\"").Tap(VK_RETURN);
            WaitForClose(dialog);
        });
        chosen = RunStartShowsDialog(host);
    }
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (std::vector<ShowChoice>{{File16(L"a.pptx"), 1, 1, 1}, {File16(L"b.pptx"), 2, 1, 1}}));
}

TEST_F(LaunchDialogs, BrowsePicksThePresentationInTheSystemsFileDialog) {
    std::wstring fileDialogTitle;
    FileTypes types;
    std::optional<TickerChoice> chosen;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            Keyboard keys(dialog);
            keys.Tap(VK_TAB).Tap(VK_SPACE);  // from the presentation box to "..."
            HWND files = WaitForDialog(dialog);
            if (!files) return;
            fileDialogTitle = TextOf(files);
            types = FileTypesOf(files);
            TypeFileName(files, File(L"b.pptx"));
            Press(files, IDOK);
            WaitForClose(files);
            Keyboard(dialog).Alt(L's');  // the focus is still on "...", where Enter would browse again
            WaitForClose(dialog);
        });
        chosen = RunTickerDialog(host);
    }
    EXPECT_EQ(fileDialogTitle, L"Choose a Presentation");
    EXPECT_EQ(types.entries, (std::vector<std::wstring>{
                                 L"Presentations (*.pptx;*.ppt;*.pptm;*.ppsx;*.pps;*.ppsm;*.potx;*.pot)",
                                 L"All files (*.*)"}));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (TickerChoice{File16(L"b.pptx"), 1}));
}

TEST_F(LaunchDialogs, DisableTheirOwnerWhileOpen) {
    vx::UniqueHwnd owner(::CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                           nullptr, nullptr, nullptr));
    ASSERT_TRUE(owner);
    host.owner = owner.get();
    bool ownerEnabled = true;
    HWND dialogOwner = nullptr;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            ownerEnabled = ::IsWindowEnabled(owner.get()) != FALSE;
            dialogOwner = ::GetWindow(dialog, GW_OWNER);
            Keyboard(dialog).Tap(VK_ESCAPE);
            WaitForClose(dialog);
        });
        EXPECT_FALSE(RunTiledWallDialog(host));
    }
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(dialogOwner, owner.get());
    EXPECT_TRUE(::IsWindowEnabled(owner.get()));
}

// The controls are placed in dialog units, which follow the dialog font at the system's DPI.
TEST_F(LaunchDialogs, AreSizedInDialogUnitsOfTheDialogFontAtTheSystemsDpi) {
    struct Box {
        RECT expected{}, actual{};
    };
    std::vector<Box> boxes;
    LONG fontHeight = 0, expectedFontHeight = 0;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            LOGFONTW font{};
            ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
            fontHeight = font.lfHeight;
            vx::UniqueWindowDc screen(nullptr);
            expectedFontHeight = -::MulDiv(8, ::GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
            auto measure = [&](int lines) {
                const DialogForm& form = StartShowsForm();
                Box client;
                client.expected = {0, 0, form.width, form.HeightWith(static_cast<std::size_t>(lines))};
                ::MapDialogRect(dialog, &client.expected);
                ::GetClientRect(dialog, &client.actual);
                boxes.push_back(client);
                const DialogItem& start = *form.Find(u"StartButton");
                const int offset = form.linesTop + lines * form.lineHeight;
                Box button;
                button.expected = {start.layout.left, start.layout.top + offset, start.layout.left + start.layout.width,
                                   start.layout.top + offset + start.layout.height};
                ::MapDialogRect(dialog, &button.expected);
                HWND window = ::GetDlgItem(dialog, kStartId);
                ::GetWindowRect(window, &button.actual);
                ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&button.actual), 2);
                boxes.push_back(button);
            };
            measure(1);
            Keyboard(dialog).Alt(L'a');
            measure(2);
            Keyboard(dialog).Tap(VK_ESCAPE);
            WaitForClose(dialog);
        });
        RunStartShowsDialog(host);
    }
    EXPECT_EQ(fontHeight, expectedFontHeight);
    ASSERT_EQ(boxes.size(), 4u);
    for (const Box& box : boxes) {
        EXPECT_EQ(box.actual.left, box.expected.left);
        EXPECT_EQ(box.actual.top, box.expected.top);
        EXPECT_EQ(box.actual.right, box.expected.right);
        EXPECT_EQ(box.actual.bottom, box.expected.bottom);
    }
    EXPECT_GT(boxes[2].actual.bottom, boxes[0].actual.bottom);  // one more line, a taller dialog
}

// The user's DPI setting (HKCU "Control Panel\Desktop" LogPixels), which a process reads when it
// starts, set for one test and put back afterwards.
class LogPixelsSetting {
public:
    explicit LogPixelsSetting(DWORD dpi) {
        ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                          nullptr, key_.put(), nullptr);
        DWORD size = sizeof saved_;
        hadValue_ = ::RegQueryValueExW(key_.get(), L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&saved_),
                                       &size) == ERROR_SUCCESS;
        ::RegSetValueExW(key_.get(), L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    }
    LogPixelsSetting(const LogPixelsSetting&) = delete;
    LogPixelsSetting& operator=(const LogPixelsSetting&) = delete;
    ~LogPixelsSetting() {
        if (hadValue_)
            ::RegSetValueExW(key_.get(), L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&saved_), sizeof saved_);
        else
            ::RegDeleteValueW(key_.get(), L"LogPixels");
    }

private:
    vx::UniqueHkey key_;
    DWORD saved_ = 0;
    bool hadValue_ = false;
};

struct Measured {
    int dpi = 0, width = 0, height = 0, fontHeight = 0;
};

// The tiled-wall dialog as a process started now sees it.
Measured MeasureInAProcessOfItsOwn() {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring helper(self);
    helper = helper.substr(0, helper.find_last_of(L'\\') + 1) + L"vx_dialog_measure.exe";
    ChildProcess child(L"\"" + helper + L"\"");
    std::istringstream line(child.ReadLine());
    Measured measured;
    line >> measured.dpi >> measured.width >> measured.height >> measured.fontHeight;
    child.Finish();
    return measured;
}

// A user who sets 144 dots per inch gets the dialog font at that size and a dialog half as
// large again in each direction (as far as the font's whole-pixel metrics allow).
TEST(LaunchDialogsAtAnotherDpi, GrowWithTheSystemsDpi) {
    const Measured usual = MeasureInAProcessOfItsOwn();
    Measured large;
    {
        LogPixelsSetting setting(144);
        large = MeasureInAProcessOfItsOwn();
    }
    ASSERT_EQ(large.dpi, 144) << "Wine took no DPI from the user's setting";
    ASSERT_GT(usual.width, 0);
    EXPECT_EQ(usual.fontHeight, -::MulDiv(8, usual.dpi, 72));
    EXPECT_EQ(large.fontHeight, -::MulDiv(8, 144, 72));
    const double scale = 144.0 / usual.dpi;
    EXPECT_NEAR(static_cast<double>(large.width) / usual.width, scale, 0.1 * scale);
    EXPECT_NEAR(static_cast<double>(large.height) / usual.height, scale, 0.1 * scale);
}


// Where the map draws each of the monitors, in the monitors' order.
std::vector<MapRect> MonitorsDrawn(HWND map) {
    const MonitorMapGeometry geometry = MapGeometryOf(map, kMonitors);
    std::vector<MapRect> drawn;
    for (std::size_t i = 0; i < kMonitors.size(); ++i) drawn.push_back(geometry.RectOf(i));
    return drawn;
}

// Whether a colour's place on the screen is the monitor's place on the map, less at most the gap
// between monitors and the monitor's edge.
void ExpectFills(const std::optional<MapRect>& shown, const MapRect& drawn, const char* what) {
    ASSERT_TRUE(shown) << what << " does not show";

    const int slack = ::MulDiv(6, ::GetDeviceCaps(vx::UniqueWindowDc(nullptr).get(), LOGPIXELSX), 96);
    EXPECT_GE(shown->left, drawn.left) << what;
    EXPECT_LE(shown->left, drawn.left + slack) << what;
    EXPECT_GE(shown->top, drawn.top) << what;
    EXPECT_LE(shown->top, drawn.top + slack) << what;
    EXPECT_LE(shown->right, drawn.right) << what;
    EXPECT_GE(shown->right, drawn.right - slack) << what;
    EXPECT_LE(shown->bottom, drawn.bottom) << what;
    EXPECT_GE(shown->bottom, drawn.bottom - slack) << what;
}

// The virtual desktop's three monitors on the map as the screen shows them: each line's colour
// where its monitor is (monitor 2, at negative coordinates, left of monitor 1), the free monitor
// grey; a line spread over another line's monitor turns that monitor to the problem's colour.
TEST_F(LaunchDialogs, MapShowsEachMonitorInPlaceInItsLinesColour) {
    std::vector<MapRect> drawn;
    std::optional<MapRect> lineOne, lineTwo, free, sharedBefore, sharedAfter, lineTwoAfter;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            HWND map = MapOf(dialog, StartShowsForm());
            drawn = MonitorsDrawn(map);
            lineOne = WhereColourShows(map, MapLineColour(0));
            lineTwo = WhereColourShows(map, MapLineColour(1));
            free = WhereColourShows(map, kMapFreeMonitor);
            sharedBefore = WhereColourShows(map, kMapSharedMonitor);
            Keyboard keys(dialog);
            keys.Alt(L'n').Retype(L"2");  // line 1 now spans monitors 1 and 2, line 2's
            sharedAfter = WhereColourShows(map, kMapSharedMonitor);
            lineTwoAfter = WhereColourShows(map, MapLineColour(1));
            keys.Tap(VK_ESCAPE);
            WaitForClose(dialog);
        });
        RunStartShowsDialog(host, {{File16(L"a.pptx"), 1, 1, 1}, {File16(L"b.pptx"), 2, 1, 1}});
    }
    ASSERT_EQ(drawn.size(), 3u);
    ExpectFills(lineOne, drawn[0], "line 1 on monitor 1");
    ExpectFills(lineTwo, drawn[1], "line 2 on monitor 2");
    ExpectFills(free, drawn[2], "monitor 3, free");
    ASSERT_TRUE(lineOne && lineTwo);
    EXPECT_LE(lineTwo->right, lineOne->left);
    EXPECT_EQ(sharedBefore, std::nullopt);
    ExpectFills(sharedAfter, drawn[1], "monitor 2, shared");
    EXPECT_EQ(lineTwoAfter, std::nullopt);
}

// A click on a monitor puts the selected line there; a click on another line's monitor is
// refused in the dialog, which says why and leaves the line as it was.
TEST_F(LaunchDialogs, ClickingAMonitorPlacesTheSelectedLineButNotOnAnotherLinesMonitor) {
    std::wstring placed, refused, afterRefusal, mapName;
    const auto chosen = PlaceASecondLine([&](HWND dialog, HWND map, Keyboard& keys) {
        keys.Click(MonitorOnScreen(map, kMonitors, 2));
        placed = TextOf(::GetDlgItem(dialog, LineControlId(1, 2)));
        keys.Click(MonitorOnScreen(map, kMonitors, 0));  // line 1's
        refused = TextOf(Control(dialog, StartShowsForm(), u"ProblemText"));
        afterRefusal = TextOf(::GetDlgItem(dialog, LineControlId(1, 2)));
        mapName = TextOf(map);
    });
    EXPECT_EQ(placed, L"3");
    EXPECT_EQ(refused, L"Show 2: Shows 1 and 2 would use the same monitor.");
    EXPECT_EQ(afterRefusal, L"3");
    EXPECT_EQ(mapName, L"Monitor 1: 1280 x 1024 (0, 0), Show 1: a");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (std::vector<ShowChoice>{{File16(L"a.pptx"), 1, 1, 1}, {File16(L"b.pptx"), 3, 1, 1}}));
}

// Keyboard only: the map's mnemonic, the arrow keys from monitor to monitor as they stand, Space
// to place the line; the map's name says at each step which monitor the cursor is on and what
// is there.
TEST_F(LaunchDialogs, KeyboardAlonePlacesALineOnTheMap) {
    std::vector<std::wstring> names;
    bool mapFocused = false;
    const auto chosen = PlaceASecondLine([&](HWND dialog, HWND map, Keyboard& keys) {
        keys.Alt(L'g');
        mapFocused = FocusOf(dialog) == map;
        names.push_back(TextOf(map));
        for (WORD key : {VK_RIGHT, VK_RIGHT, VK_UP, VK_SPACE}) {
            keys.Tap(key);
            names.push_back(TextOf(map));
        }
    });
    EXPECT_TRUE(mapFocused);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Monitor 2: 1024 x 768 (-1024, 0), Show 2: b",
                                                L"Monitor 1: 1280 x 1024 (0, 0), Show 1: a",
                                                L"Monitor 3: 800 x 600 (1280, 0), free",
                                                L"Monitor 3: 800 x 600 (1280, 0), free",  // nothing above it
                                                L"Monitor 3: 800 x 600 (1280, 0), Show 2: b"}));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (std::vector<ShowChoice>{{File16(L"a.pptx"), 1, 1, 1}, {File16(L"b.pptx"), 3, 1, 1}}));
}

// The tiled wall's map shows the block of monitors the wall would cover, and follows the columns.
TEST_F(LaunchDialogs, TiledWallMapShowsTheBlockTheWallCovers) {
    std::vector<MapRect> drawn;
    std::optional<MapRect> wall, free, wider;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            HWND map = MapOf(dialog, TiledWallForm());
            drawn = MonitorsDrawn(map);
            wall = WhereColourShows(map, MapLineColour(0));
            free = WhereColourShows(map, kMapFreeMonitor);
            Keyboard keys(dialog);
            keys.Alt(L'c').Retype(L"3");
            wider = WhereColourShows(map, MapLineColour(0));
            keys.Tap(VK_ESCAPE);
            WaitForClose(dialog);
        });
        RunTiledWallDialog(host, {File16(L"a.pptx"), 2, 1});
    }
    ASSERT_EQ(drawn.size(), 3u);
    ExpectFills(wall, {drawn[1].left, drawn[0].top, drawn[0].right, drawn[0].bottom}, "the 2 x 1 wall");
    ExpectFills(free, drawn[2], "monitor 3, outside the wall");
    ExpectFills(wider, {drawn[1].left, drawn[0].top, drawn[2].right, drawn[0].bottom}, "the 3 x 1 wall");
}

// The numbers' arrows stop at the monitors there are, and at 1.
TEST_F(LaunchDialogs, NumberArrowsStayWithinTheMonitorsThereAre) {
    std::vector<std::wstring> seen;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            Keyboard keys(dialog);
            HWND from = ::GetDlgItem(dialog, LineControlId(0, 2)), count = ::GetDlgItem(dialog, LineControlId(0, 3));
            keys.Alt(L'f');
            for (int i = 0; i < 4; ++i) keys.Tap(VK_UP);
            seen.push_back(TextOf(from));
            for (int i = 0; i < 4; ++i) keys.Tap(VK_DOWN);
            seen.push_back(TextOf(from));
            keys.Alt(L'n');
            for (int i = 0; i < 4; ++i) keys.Tap(VK_UP);
            seen.push_back(TextOf(count));
            keys.Tap(VK_ESCAPE);
            WaitForClose(dialog);
        });
        RunStartShowsDialog(host);
    }
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"3", L"1", L"3"}));
}

// The starting slide's arrows stop at the presentation's slide count once the dialog knows it: at
// once for the presentation the settings open with, after the field of a typed one is left; up to
// then, and for a presentation the host cannot count, they do not stop there.
TEST_F(LaunchDialogs, StartingSlideArrowsStopAtThePresentationsSlideCount) {
    std::vector<std::u16string> asked;
    host.slideCount = [&](const std::u16string& file) -> std::optional<std::int32_t> {
        asked.push_back(file);
        if (file == File16(L"a.pptx")) return 12;
        if (file == File16(L"b.pptx")) return 5;
        return std::nullopt;
    };
    std::vector<std::wstring> seen;
    // Up `times` on the starting slide's field, then what it holds.
    const auto upAndRead = [&seen](Keyboard& keys, HWND slide, int times) {
        for (int i = 0; i < times; ++i) keys.Tap(VK_UP);
        seen.push_back(TextOf(slide));
    };
    // A dialog's script: into the starting slide's field, `steps` there, then Escape.
    const auto onSlideField = [](std::function<void(Keyboard & keys, HWND slide)> steps) {
        return [steps = std::move(steps)] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            Keyboard keys(dialog);
            HWND slide = ::GetDlgItem(dialog, LineControlId(0, 4));
            keys.Alt(L'l');
            steps(keys, slide);
            keys.Tap(VK_ESCAPE);
            WaitForClose(dialog);
        };
    };
    {
        DialogScript script(onSlideField([&](Keyboard& keys, HWND slide) { upAndRead(keys, slide, 15); }));
        RunShowSettingsDialog(host, {File16(L"a.pptx"), 1, 1, 1});
    }
    {
        DialogScript script(onSlideField([&](Keyboard& keys, HWND slide) {
            upAndRead(keys, slide, 7);  // no presentation yet
            keys.Alt(L'p').Type(File(L"b.pptx"));
            keys.Alt(L'l').Retype(L"1");
            upAndRead(keys, slide, 7);
            keys.Alt(L'p').Retype(File(L"missing.pptx"));
            keys.Alt(L'l').Retype(L"1");
            upAndRead(keys, slide, 7);  // not counted: the bound is lifted
        }));
        RunStartShowsDialog(host);
    }
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"12", L"8", L"5", L"8"}));
    EXPECT_EQ(asked, (std::vector<std::u16string>{File16(L"a.pptx"), File16(L"b.pptx")}))
        << "each name asked about once; a file that does not exist not at all";
}

// Every label and button shows its whole text, in every dialog.
TEST_F(LaunchDialogs, ShowEveryTextWhole) {
    EXPECT_EQ(TextsCutOffInEveryDialog(host), (std::vector<std::vector<std::wstring>>(4)));
}

}  // namespace
