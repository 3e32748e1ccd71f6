// The ribbon's texts as the host asks for them while it draws the add-in's tab: every getLabel,
// getScreentip and getSupertip that customUI14.xml names, called through the stand-in's ribbon
// dispatch, gives the control's text in the user's language. Built twice: for an English user,
// and for a German one (the run has LC_ALL=de_DE.UTF-8) with the shipped German catalogue.
#include "addin/core/RibbonTexts.h"
#include "tests/support/L10nFixtures.h"
#include "tests/windows/standin/HostFixture.h"

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

using namespace vx::test;
using vx::addin::RibbonTextKind;

namespace {

// A file of the source tree, read through Wine's drive for the Unix root.
std::string SourceFile(const std::wstring& relative) {
    std::wstring path = L"Z:" VX_SOURCE_DIR_W L"/" + relative;
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    std::ifstream file(path.c_str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::wstring FromUtf8(const std::string& utf8) {
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                                wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

struct AskedText {
    std::wstring control;
    std::wstring callback;
    RibbonTextKind kind;
};

// Every text callback that a group, button or toggle button of the ribbon names, with the control's id.
std::vector<AskedText> TextCallbacksOfTheRibbon() {
    const std::string xml = SourceFile(L"addin/package/ooxml/customUI/customUI14.xml");
    const std::regex element(R"re(<(?:group|button|toggleButton)\s+id="(\w+)"([^>]*)>)re");
    const struct {
        const char* attribute;
        RibbonTextKind kind;
    } attributes[] = {{"getLabel", RibbonTextKind::Label}, {"getScreentip", RibbonTextKind::Screentip},
                      {"getSupertip", RibbonTextKind::Supertip}};
    std::vector<AskedText> asked;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), element); it != std::sregex_iterator(); ++it) {
        const std::string rest = (*it)[2];
        for (const auto& a : attributes) {
            std::smatch callback;
            if (std::regex_search(rest, callback, std::regex(std::string("\\b") + a.attribute + R"re(="(\w+)")re")))
                asked.push_back({Wide((*it)[1]), Wide(callback[1]), a.kind});
        }
    }
    return asked;
}

class RibbonTexts : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
#ifdef VX_GERMAN_USER
        ASSERT_TRUE(German()) << "the test runs with LC_ALL=de_DE.UTF-8";
#endif
        if (!German()) return;
        const std::string catalogue = SourceFile(L"translations/7.lcl");
        ASSERT_FALSE(catalogue.empty());
        folder_.emplace();
        folder_->MakeFolder(L"Messages");
        folder_->Write(L"Messages\\7.lcl", catalogue);
        installPath_.emplace();
        installPath_->SetText(folder_->path());
    }
    void TearDown() override {
        HostTest::TearDown();  // the host first: it reads the catalogues from the folder
        installPath_.reset();
        folder_.reset();
    }
    static bool German() { return ::GetUserDefaultLangID() == 0x0407; }

    // The text the callback gives for the control.
    std::wstring Ask(const std::wstring& callback, const std::wstring& control) {
        CallResult call;
        Call(host_.get(), L"StandInRibbon", DISPATCH_METHOD, {Arg::Text(callback), Arg::Text(control)}, call);
        EXPECT_EQ(call.hr, S_OK);
        if (call.result.get()->vt != VT_BSTR) return L"<no text>";
        return std::wstring(call.result.get()->bstrVal, ::SysStringLen(call.result.get()->bstrVal));
    }

private:
    std::optional<class TempFolder> folder_;
    std::optional<InstallPathValue> installPath_;
};

// Each build's tests have names of their own: ctest gives the German run its language by name.
#ifdef VX_GERMAN_USER
class GermanRibbonTexts : public RibbonTexts {};
#define VX_RIBBON_TEXTS GermanRibbonTexts
#else
#define VX_RIBBON_TEXTS RibbonTexts
#endif

TEST_F(VX_RIBBON_TEXTS, EveryControlsLabelAndTipsComeInTheUsersLanguage) {
    host_ = CreateHost();
    ASSERT_TRUE(host_);
    const std::vector<AskedText> asked = TextCallbacksOfTheRibbon();
    // Every text of the table is asked for, and nothing else.
    ASSERT_EQ(asked.size(), vx::addin::kRibbonTexts.size());
    for (const AskedText& a : asked) {
        const vx::addin::AddInMessage* message =
            vx::addin::FindRibbonText(std::u16string(a.control.begin(), a.control.end()), a.kind);
        ASSERT_NE(message, nullptr) << std::string(a.control.begin(), a.control.end());
        const std::wstring english(message->defaultText.begin(), message->defaultText.end());
        const std::wstring text = Ask(a.callback, a.control);
        if (German()) {
            EXPECT_FALSE(text.empty());
            EXPECT_NE(text, english);
        } else {
            EXPECT_EQ(text, english);
        }
    }
    if (German()) {
        const struct {
            const wchar_t* callback;
            const wchar_t* control;
            const char* text;  // UTF-8
        } samples[] = {
            {L"OnGetLabel", L"VistaplexShowsGroup", "Pr\xC3\xA4sentationen"},
            {L"OnGetLabel", L"VistaplexStartShows", "Pr\xC3\xA4sentationen starten..."},
            {L"OnGetScreentip", L"VistaplexTicker", "Laufschrift"},
            {L"OnGetSupertip", L"VistaplexRemoteControl",
             "\xC3\x96" "ffnet die Vistaplex-Fernbedienung, die die Pr\xC3\xA4sentationen f\xC3\xBCr Telefone und Browser bereitstellt."},
        };
        for (const auto& s : samples) EXPECT_EQ(Ask(s.callback, s.control), FromUtf8(s.text));
    }
    // A control without such a text gets none.
    EXPECT_EQ(Ask(L"OnGetSupertip", L"VistaplexShowsGroup"), L"");
    EXPECT_TRUE(JournalHas("ribbon\tOnGetLabel\t\"VistaplexStartShows\""));
}

}  // namespace
