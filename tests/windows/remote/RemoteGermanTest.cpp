// VistaplexRemote for a user whose language is German (the test runs with LC_ALL=de_DE.UTF-8):
// the page's messages and the window come from the shipped German catalogue.
#include "RemoteFixture.h"

#include "NoBrowser.h"

#include "support/KeyboardDriver.h"
#include "tests/support/L10nFixtures.h"

#include <fstream>
#include <sstream>

namespace vx::test {
namespace {

// The shipped catalogue, read through Wine's drive for the Unix root.
std::string ShippedGermanCatalogue() {
    std::wstring path = L"Z:" VX_SOURCE_DIR_W L"/translations/7.lcl";
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class GermanRemote : public RemoteTest {
protected:
    void SetUp() override {
        ASSERT_EQ(::GetUserDefaultLangID(), 0x0407) << "the test runs with LC_ALL=de_DE.UTF-8";
        RemoteTest::SetUp();
        const std::string catalogue = ShippedGermanCatalogue();
        ASSERT_FALSE(catalogue.empty());
        folder_.MakeFolder(L"Messages");
        folder_.Write(L"Messages\\7.lcl", catalogue);
        installPath_.SetText(folder_.path());
    }

    class TempFolder folder_;  // the class, not ProgramRun.h's function of the same name
    InstallPathValue installPath_;
};

TEST_F(GermanRemote, AnswersAndLabelsItsWindowInGerman) {
    StartRemote();
    HttpAnswer answer = PostCommand(R"({"command":"next","row":1})");
    EXPECT_EQ(answer.status, 503u);
    EXPECT_EQ(answer.body, "{\"ok\":false,\"message\":\"Microsoft Office PowerPoint wird nicht ausgef\xC3\xBChrt.\"}");
    answer = PostCommand(R"({"command":"next","row":"x"})");
    EXPECT_EQ(answer.status, 400u);
    EXPECT_EQ(answer.body, "{\"ok\":false,\"message\":\"Reihe und Foliennummer m\xC3\xBCssen ganze Zahlen sein.\"}");

    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    std::vector<std::wstring> buttons;
    for (HWND child = ::FindWindowExW(window, nullptr, L"Button", nullptr); child;
         child = ::FindWindowExW(window, child, L"Button", nullptr)) {
        wchar_t text[64] = {};
        ::SendMessageW(child, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
        buttons.push_back(text);
    }
    EXPECT_EQ(buttons, (std::vector<std::wstring>{L"Kopieren", L"Anzeigen", L"Telefone und Tablets in diesem Netzwerk zulassen",
                                                  L"Steuerger\u00e4t hinzuf\u00fcgen", L"Fertig", L"Entfernen",
                                                  L"Neuer Kopplungscode", L"OSC-Befehle \u00fcber UDP annehmen",
                                                  L"Absender entfernen", L"Absender hinzuf\u00fcgen",
                                                  L"Diesen Absender zulassen", L"Beenden"}));
    // The locked-out pairing page speaks German, and says so in <html lang>.
    // (From an address of its own: this one has a session, and is not locked out.)
    HttpRequest wrong{"GET", "/api/status", {{"Authorization", "Bearer ffffffffffffffffffffffffffffffff"}}, {}, "127.0.0.61"};
    for (int i = 0; i < 10; ++i) Send(wrong);
    const HttpAnswer locked = Send(HttpRequest{"GET", "/", {}, {}, "127.0.0.61"});
    EXPECT_EQ(locked.status, 429u);
    EXPECT_NE(locked.body.find("<html lang=\"de\">"), std::string::npos) << locked.body;
    EXPECT_NE(locked.body.find(">Zu viele falsche Zugangsschl\xC3\xBCssel. Versuchen Sie es in einer Minute erneut.</p>"),
              std::string::npos)
        << locked.body;
}

TEST_F(GermanRemote, CutsOffNoneOfItsWindowsGermanTexts) {
    StartRemote();
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    // Every label and button, those of the OSC controls and of a new key (hidden until one is made) among them.
    ASSERT_EQ(support::ControlTexts(window, L"Static").size(), 11u);
    EXPECT_EQ(support::TextsCutOff(window), std::vector<std::wstring>{});
}

TEST_F(GermanRemote, SaysInGermanHowToOpenTheControlPanelWithoutABrowser) {
    const NoBrowser browser;
    StartRemote(L"--new-token --control-panel");
    const std::optional<MessageBoxContent> box = CloseBoxOf(remote_.get());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, L"Der Browser konnte f\u00fcr das Steuerpult nicht ge\u00f6ffnet werden. W\u00e4hlen Sie im Fenster "
                         L"von Vistaplex Remote die Adresse http://127.0.0.1:" + std::to_wstring(port_) +
                         L"/, klicken Sie auf Kopieren, und f\u00fcgen Sie sie in die Adressleiste eines Browsers auf "
                         L"diesem Computer ein: Die Seite \u00f6ffnet sich gekoppelt.");
}

TEST_F(GermanRemote, NamesTheLikelyCausesOfAnAddInRegisteredButNotLoadedInGerman) {
    StartHost();
    SetUserNumber(product::kStandInSettingsKey, L"AddInUnloaded", 1);
    StartRemote();
    const HttpAnswer answer = PostCommand(R"({"command":"next","row":1})");
    EXPECT_EQ(answer.status, 503u);
    EXPECT_EQ(answer.body,
              "{\"ok\":false,\"message\":\"Vistaplex ist in Microsoft Office PowerPoint registriert, aber nicht geladen. "
              "M\xC3\xB6glicherweise sind Makros deaktiviert (Datei > Optionen > Trust Center), oder das Vistaplex-Add-In "
              "ist in der Add-In-Liste von PowerPoint nicht angehakt (Datei > Optionen > Add-Ins, Verwalten: "
              "PowerPoint-Add-Ins).\"}");
}

}  // namespace
}  // namespace vx::test
