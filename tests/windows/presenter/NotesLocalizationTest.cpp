// The notes view localised from catalogue files: the installation folder's "Messages" folder
// named in the registry, the user's default language 0x0409 (the test runs with
// LC_ALL=en_US.UTF-8), and the library loaded afresh for every case.
#include "support/VistaplxApi.h"
#include "tests/support/L10nFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace vx::support;
using namespace vx::test;

namespace {

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

struct LocalizedCase {
    const char* name;
    std::wstring catalogueFile;
    std::string catalogue;  // UTF-8 lines, written with a byte-order mark
    std::map<std::wstring, std::wstring> expected;  // "Form" or a control's name -> its text
};

void PrintTo(const LocalizedCase& c, std::ostream* out) { *out << c.name; }

// The form's windows by component name (control identifiers are the layout rows from 1).
std::map<std::wstring, HWND> NotesWindows(HWND form) {
    HWND panel = ::GetDlgItem(form, 2);
    return {{L"Form", form},
            {L"ZoomOutButton", ::GetDlgItem(panel, 3)},
            {L"ZoomInButton", ::GetDlgItem(panel, 4)},
            {L"Label1", ::GetDlgItem(panel, 6)},
            {L"ZoomLabel", ::GetDlgItem(panel, 8)}};
}

const std::map<std::wstring, std::wstring> DesignTexts{{L"Form", L"Notes"},
                                                       {L"Label1", L"Background:"},
                                                       {L"ZoomOutButton", L"Zoom out"},
                                                       {L"ZoomInButton", L"Zoom in"},
                                                       {L"ZoomLabel", L"100%"}};

std::map<std::wstring, std::wstring> DesignWith(std::map<std::wstring, std::wstring> changes) {
    auto texts = DesignTexts;
    for (auto& [name, text] : changes) texts[name] = text;
    return texts;
}

class NotesLocalization : public testing::TestWithParam<LocalizedCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(::GetUserDefaultLangID(), 0x0409) << "the test runs with LC_ALL=en_US.UTF-8";
        installPath_.SetText(folder_.path());
        folder_.MakeFolder(L"Messages");
    }

    InstallPathValue installPath_;
    TempFolder folder_;
};

TEST_P(NotesLocalization, ShowsTheCatalogueTexts) {
    const LocalizedCase& c = GetParam();
    folder_.Write(L"Messages\\" + c.catalogueFile, "\xEF\xBB\xBF" + c.catalogue);
    VistaplxApi api;  // loads the catalogues now
    const Handle view = api.CreateNotesView(0, 0, 700, 500);
    ASSERT_NE(view, 0u);
    HWND form = nullptr;
    while ((form = ::FindWindowExW(nullptr, form, L"TNotesForm", nullptr)))
        if (::GetWindowThreadProcessId(form, nullptr) == ::GetCurrentThreadId()) break;
    ASSERT_TRUE(form);
    for (const auto& [name, window] : NotesWindows(form)) EXPECT_EQ(TextOf(window), c.expected.at(name)) << name;
    HWND colorBox = ::GetDlgItem(::GetDlgItem(form, 2), 5);
    EXPECT_EQ(::SendMessageW(colorBox, CB_GETCOUNT, 0, 0), 50) << "the colour box takes no text";
    api.DestroyNotesView(view);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, NotesLocalization,
    testing::Values(
        LocalizedCase{"FormEntryWinsOverAll", L"409.lcl",
                      "<ALL>~ZoomInButton~\"Plus\"\r\nNotesForm~ZoomInButton~\"Agrandir\"\r\n",
                      DesignWith({{L"ZoomInButton", L"Agrandir"}})},
        LocalizedCase{"AllAlone", L"409.lcl", "<ALL>~ZoomInButton~\"Plus\"\r\n", DesignWith({{L"ZoomInButton", L"Plus"}})},
        LocalizedCase{"EmptyFormCaptionEmptiesDespiteAll", L"409.lcl",
                      "<ALL>~ZoomOutButton~\"Moins\"\r\nNotesForm~ZoomOutButton~\"\"\r\n",
                      DesignWith({{L"ZoomOutButton", L""}})},
        LocalizedCase{"EveryTextOfTheForm", L"409.lcl",
                      "; the notes view\r\nNotesForm~<DEFAULT>~\"Remarques\"\r\nNotesForm~Label1~\"Fond :\"~\"Couleur\"\r\n"
                      "NotesForm~ZoomOutButton~\"R\xC3\xA9" "duire\"\r\nNotesForm~ZoomInButton~\"Agrandir\"\r\n"
                      "NotesForm~ZoomLabel~\"cent\"\r\nNotesForm~BackgroundColorBox~\"Couleur\"\r\n"
                      "NotesForm~RichNotesText~\"Texte\"\r\nNotesForm~Bevel1~\"Trait\"\r\nNotesForm~ControlPanel~\"Panneau\"\r\n",
                      {{L"Form", L"Remarques"}, {L"Label1", L"Fond :"}, {L"ZoomOutButton", L"R\u00E9duire"},
                       {L"ZoomInButton", L"Agrandir"}, {L"ZoomLabel", L"cent"}}},
        LocalizedCase{"ButtonOnThePanelUnderTheFormsName", L"409.lcl",
                      "ControlPanel~ZoomOutButton~\"Panel's\"\r\nNotesForm~ZoomInButton~\"Form's\"\r\n",
                      DesignWith({{L"ZoomInButton", L"Form's"}})},
        LocalizedCase{"ClassNameIsNotTheFormName", L"409.lcl",
                      "TNotesForm~<DEFAULT>~\"Classe\"\r\nTNotesForm~ZoomInButton~\"Classe\"\r\n", DesignTexts},
        LocalizedCase{"PrimaryLanguageCatalogueServesTheLocale", L"9.lcl", "NotesForm~<DEFAULT>~\"Notes (en)\"\r\n",
                      DesignWith({{L"Form", L"Notes (en)"}})},
        LocalizedCase{"NoCatalogueForTheLocale", L"407.lcl", "NotesForm~<DEFAULT>~\"Notizen\"\r\nNotesForm~ZoomInButton~\"Vergr\"\r\n",
                      DesignTexts}),
    [](const testing::TestParamInfo<LocalizedCase>& info) { return std::string(info.param.name); });

TEST(NotesLocalizationTitle, SetNotesTitleReplacesTheLocalizedCaption) {
    InstallPathValue installPath;
    TempFolder folder;
    installPath.SetText(folder.path());
    folder.MakeFolder(L"Messages");
    folder.Write(L"Messages\\409.lcl", "NotesForm~<DEFAULT>~\"Remarques\"\r\n");
    VistaplxApi api;
    const Handle view = api.CreateNotesView(0, 0, 700, 500);
    HWND form = ::FindWindowW(L"TNotesForm", L"Remarques");
    ASSERT_TRUE(form);
    api.SetNotesTitle(view, L"Slide 4");
    EXPECT_EQ(TextOf(form), L"Slide 4");
    api.DestroyNotesView(view);
}

}  // namespace
