// The launch dialogs for a user whose language is German (the test runs with LC_ALL=de_DE.UTF-8),
// with the shipped German catalogue loaded: titles, labels, buttons, the monitor list, the
// problems and the file-open dialog in German, and the German mnemonics working.
#include "addin/dialogs/core/DialogForms.h"
#include "addin/dialogs/win/LaunchDialogs.h"
#include "common/WinText.h"
#include "l10n/Catalogues.h"
#include "support/KeyboardDriver.h"
#include "tests/windows/dialogs/EveryDialog.h"
#include "tests/windows/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace vx::addin::dialogs;
using namespace vx::support;
using namespace vx::test;

namespace {

const std::vector<MonitorBounds> kMonitors{{1, 0, 0, 1280, 1024}, {2, -1024, 0, 1024, 768}, {3, 1280, 0, 800, 600}};

// The shipped catalogue, read through Wine's drive for the Unix root, copied into `folder`.
void CopyShippedGermanCatalogue(const std::wstring& folder) {
    std::wstring source = L"Z:" VX_SOURCE_DIR_W L"/translations/7.lcl";
    for (wchar_t& c : source)
        if (c == L'/') c = L'\\';
    ASSERT_TRUE(::CopyFileW(source.c_str(), (folder + L"\\7.lcl").c_str(), FALSE));
}

class GermanDialogs : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static ScratchFolder messages;
        CopyShippedGermanCatalogue(messages.Path());
        vx::l10n::LoadL10NResources(vx::FromWide(messages.Path()));
    }

    void SetUp() override {
        ASSERT_EQ(::GetUserDefaultLangID(), 0x0407) << "the test runs with LC_ALL=de_DE.UTF-8";
        vx::UniqueFileHandle file(
            ::CreateFileW((scratch / L"a.pptx").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(file);
        host.monitors = kMonitors;
        host.showMonitorNumbers = [] {};
    }

    ScratchFolder scratch;
    DialogHost host;
};

TEST_F(GermanDialogs, StartShowsSpeaksGermanAndItsMnemonicsWork) {
    struct {
        std::wstring title;
        std::vector<std::wstring> labels, buttons, monitors, problems;
        std::wstring map;
    } seen;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            seen.title = TextOf(dialog);
            seen.labels = ControlTexts(dialog, L"Static");
            seen.buttons = ControlTexts(dialog, L"Button");
            seen.monitors = ListItems(::GetDlgItem(dialog, StartShowsForm().Find(u"MonitorList")->id));
            HWND problem = ::GetDlgItem(dialog, StartShowsForm().Find(u"ProblemText")->id);
            Keyboard keys(dialog);
            keys.Tap(VK_RETURN);
            seen.problems.push_back(TextOf(problem));
            keys.Type(scratch / L"fehlt.pptx").Tap(VK_RETURN);
            seen.problems.push_back(TextOf(problem));
            keys.Retype(scratch / L"a.pptx").Alt(L'e').Type(L"7").Tap(VK_RETURN);
            seen.problems.push_back(TextOf(problem));
            keys.Retype(L"1").Alt(L'a').Type(L"4").Alt(L'f').Type(L"0").Tap(VK_RETURN);
            seen.problems.push_back(TextOf(problem));
            keys.Retype(L"1").Alt(L'h');  // "Präsentation &hinzufügen": a second line
            keys.Alt(L'd');               // "Anor&dnung der Monitore": the map, on the second line's monitor
            if (FocusOf(dialog) == ::GetDlgItem(dialog, StartShowsForm().Find(u"MonitorMap")->id))
                seen.map = TextOf(FocusOf(dialog));
            keys.Tap(VK_RETURN);
            seen.problems.push_back(TextOf(problem));
            keys.Tap(VK_ESCAPE);
            WaitForClose(dialog);
        });
        EXPECT_FALSE(RunStartShowsDialog(host));
    }
    const std::wstring missing = scratch / L"fehlt.pptx";
    EXPECT_EQ(seen.title, L"Pr\u00e4sentationen starten");
    EXPECT_EQ(seen.labels, (std::vector<std::wstring>{L"&Pr\u00e4sentation", L"&Erster Monitor", L"&Anzahl Monitore",
                                                      L"Start&folie", L"&Monitore:", L"Anor&dnung der Monitore:"}));
    EXPECT_EQ(seen.buttons, (std::vector<std::wstring>{L"...", L"Entfernen", L"Pr\u00e4sentation &hinzuf\u00fcgen",
                                                       L"Monitor&nummern zeigen", L"&Starten", L"Abbrechen"}));
    EXPECT_EQ(seen.monitors[1], L"Monitor 2: 1024 x 768 (-1024, 0)");
    EXPECT_EQ(seen.problems,
              (std::vector<std::wstring>{
                  L"W\u00e4hlen Sie eine Pr\u00e4sentation aus.",
                  L"Die Pr\u00e4sentation \"" + missing + L"\" ist nicht vorhanden.",
                  L"Einen Monitor 7 gibt es nicht. Die Monitore sind von 1 bis 3 nummeriert.",
                  L"Ab Monitor 1 kann eine Pr\u00e4sentation h\u00f6chstens 3 Monitore umfassen.",
                  L"Pr\u00e4sentation 1: Geben Sie eine Zahl ab 1 ein."}));
    EXPECT_EQ(seen.map, L"Monitor 2: 1024 x 768 (-1024, 0), Pr\u00e4sentation 2");
}

TEST_F(GermanDialogs, TheFileOpenDialogAndTheOtherDialogsAreGermanToo) {
    std::vector<std::wstring> titles;
    FileTypes types;
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            titles.push_back(TextOf(dialog));
            Keyboard(dialog).Tap(VK_TAB).Tap(VK_SPACE);
            HWND files = WaitForDialog(dialog);
            if (!files) return;
            titles.push_back(TextOf(files));
            types = FileTypesOf(files);
            Press(files, IDCANCEL);
            WaitForClose(files);
            Keyboard(dialog).Tap(VK_ESCAPE);
            WaitForClose(dialog);
        });
        EXPECT_FALSE(RunTickerDialog(host));
    }
    for (int form = 0; form < 2; ++form) {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            titles.push_back(TextOf(dialog));
            Keyboard(dialog).Tap(VK_ESCAPE);
            WaitForClose(dialog);
        });
        const bool chosen = form == 0 ? RunTiledWallDialog(host).has_value() : RunShowSettingsDialog(host, {}).has_value();
        EXPECT_FALSE(chosen);
    }
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"Laufschrift", L"Pr\u00e4sentation ausw\u00e4hlen", L"Monitorwand",
                                                 L"Einstellungen der Pr\u00e4sentation"}));
    EXPECT_EQ(types.entries,
              (std::vector<std::wstring>{L"Pr\u00e4sentationen (*.pptx;*.ppt;*.pptm;*.ppsx;*.pps;*.ppsm;*.potx;*.pot)",
                                         L"Alle Dateien (*.*)"}));
}

// Every label and button shows its whole text, in every dialog.
TEST_F(GermanDialogs, ShowEveryTextWhole) {
    EXPECT_EQ(TextsCutOffInEveryDialog(host), (std::vector<std::vector<std::wstring>>(4)));
}

}  // namespace
