// The programs' messages for a user whose language is German (Germany): the test runs with
// LC_ALL=de_DE.UTF-8, from which Wine takes the user's default language.
#include "common/WinText.h"
#include "l10n/Catalogues.h"
#include "l10n/UserMessages.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/L10nFixtures.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::test;

namespace {

class GermanUser : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::GetUserDefaultLangID(), 0x0407) << "the test runs with LC_ALL=de_DE.UTF-8"; }
    void TearDown() override { l10n::FreeL10NResources(); }

    std::wstring ShownText(const std::u16string& key, const std::u16string& defaultText) {
        MessageBoxWatcher watcher({::GetCurrentProcessId(), L"LaunchVistaplex"}, IDOK);
        l10n::ShowMessage({key, defaultText, u"LaunchVistaplex", u"show.pptx", l10n::MessageIcon::Error});
        const auto& box = watcher.Result();
        return box ? box->text : L"(no box)";
    }

    TempFolder folder;
};

TEST_F(GermanUser, TakesTheTextFromTheCatalogueOfTheFullIdentifier) {
    folder.Write(L"407.lcl", "\xEF\xBB\xBF<SP>~FileNotFound~\"Die Datei \xE2\x80\x9E%s1%\xE2\x80\x9C wurde nicht gefunden.\"");
    folder.Write(L"7.lcl", "<SP>~FileNotFound~\"Primary\"\n<SP>~Usage~\"Primary usage\"");
    l10n::LoadL10NResources(FromWide(folder.path()));

    EXPECT_EQ(ShownText(u"FileNotFound", u"File %s1% not found."), L"Die Datei \u201Eshow.pptx\u201C wurde nicht gefunden.");
    EXPECT_EQ(ShownText(u"Usage", u"Usage text"), L"Usage text") << "407.lcl lacks the entry: the default, not 7.lcl";
}

TEST_F(GermanUser, WithoutItsOwnCatalogueUsesThePrimaryLanguage) {
    folder.Write(L"7.lcl", "<SP>~FileNotFound~\"Datei %s1% fehlt\"");
    folder.Write(L"409.lcl", "<SP>~FileNotFound~\"English\"");
    l10n::LoadL10NResources(FromWide(folder.path()));

    EXPECT_EQ(l10n::UserLocale(), 0x0407);
    EXPECT_EQ(l10n::UserText({u"FileNotFound", u"File %s1% not found."}), u"Datei %s1% fehlt");
    EXPECT_EQ(ShownText(u"FileNotFound", u"File %s1% not found."), L"Datei show.pptx fehlt");
}

}  // namespace
