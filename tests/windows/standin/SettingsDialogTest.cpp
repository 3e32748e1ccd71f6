// "Skip settings" false: the launcher's -s makes the add-in show the settings of the one show
// first, in the stand-in host's process. The dialog is read back and answered with keys from here
// while the launcher waits; the journal says what started.
#include "addin/dialogs/core/DialogForms.h"
#include "support/ForeignDialogs.h"
#include "tests/windows/standin/HostFixture.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace vx::support;
using namespace vx::test;
using vx::addin::dialogs::LineControlId;

namespace {

struct SettingsCase {
    const char* name;
    std::function<void(Keyboard&)> answer;
    bool started;
    int monitor;   // the first monitor the show started on
    int slide;     // its starting slide
};

void PrintTo(const SettingsCase& settings, std::ostream* os) { *os << settings.name; }

class SettingsDialog : public HostTest, public testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsDialog, ShowsTheMacrosChoicesAndStartsWhatTheUserChose) {
    const std::wstring deck = Deck(L"Settings.pptx");
    struct {
        std::wstring presentation, from, count, slide;
    } seen;
    DWORD exitCode = 0;
    {
        ForeignDialogScript script(L"Show Settings", [&](HWND dialog) {
            seen = {ForeignText(::GetDlgItem(dialog, LineControlId(0, 0))), ForeignText(::GetDlgItem(dialog, LineControlId(0, 2))),
                    ForeignText(::GetDlgItem(dialog, LineControlId(0, 3))), ForeignText(::GetDlgItem(dialog, LineControlId(0, 4)))};
            Keyboard keys(dialog);
            GetParam().answer(keys);
            WaitForClose(dialog, 10000);
        });
        exitCode = RunProgram(L"\"" + BinFolder() + L"LaunchVistaplex.exe\" \"" + deck + L"\" -m1 -c1 -s");
    }
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(seen.presentation, deck);
    EXPECT_EQ(seen.from, L"1");
    EXPECT_EQ(seen.count, L"1");
    EXPECT_EQ(seen.slide, L"1");
    EXPECT_TRUE(JournalHas("addin\tVistaplexLaunchShow\t" + Quoted(deck) + "\t1\t1\t0"));
    bool opened = false;
    for (const std::string& line : Journal()) opened = opened || line.rfind("model\tPresentations.Open\t", 0) == 0;
    EXPECT_EQ(opened, GetParam().started);
    const auto shows = LinesStartingWith(Status(), "status\tshow\t");
    if (!GetParam().started) {
        EXPECT_TRUE(shows.empty());
        return;
    }
    EXPECT_TRUE(JournalHas("model\tSlideShowSettings.StartingSlide\tPROPERTYPUT\tI4=" + std::to_string(GetParam().slide)));
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(Field(shows[0], "slide"), std::to_string(GetParam().slide));
    const auto windows = LinesStartingWith(Status(), "status\twindow\t");
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(Field(windows[0], "monitor"), std::to_string(GetParam().monitor));
    EXPECT_EQ(RunMacro(L"ExitVistaplexSession", {}), S_OK);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsDialog,
    testing::Values(SettingsCase{"OkAsGiven", [](Keyboard& keys) { keys.Tap(VK_RETURN); }, true, 1, 1},
                    // "&First monitor" and "Starting s&lide" retyped, then Start, the default button.
                    SettingsCase{"OtherMonitorAndSlide",
                                 [](Keyboard& keys) {
                                     keys.Alt(L'f').Retype(L"2");
                                     keys.Alt(L'l').Retype(L"4");
                                     keys.Tap(VK_RETURN);
                                 },
                                 true, 2, 4},
                    SettingsCase{"Cancel", [](Keyboard& keys) { keys.Tap(VK_ESCAPE); }, false, 0, 0}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

}  // namespace
