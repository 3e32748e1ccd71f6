// The library's message, folder and path exports: catalogues loaded at start-up from the
// installation folder in the registry, text results and their buffers, message boxes read back
// from the screen.
#include "tests/support/MessageBoxWatcher.h"
#include "support/VistaplxApi.h"
#include "tests/support/L10nFixtures.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <optional>
#include <ostream>

using namespace vx::support;
using namespace vx::test;

namespace {

constexpr wchar_t kCanary = 0xBEEF;

// The installation folder with its catalogues, set in the registry before the library loads.
class LibraryWithCatalogues : public ::testing::Test {
protected:
    void SetUp() override {
        install.MakeFolder(L"Messages");
        install.Write(L"Messages\\407.lcl",
                      "\xEF\xBB\xBF"
                      "; German messages\r\n"
                      "<SP>~12~\"\"\r\n"
                      "<SP>~7~\"Datei \xE2\x80\x9E%s1%\xE2\x80\x9C fehlt<1310>Weiter?\"\r\n"
                      "<SP>~-1~\"Minus eins\"\r\n"
                      "<SP>~8~\"Erster %s1%, zweiter %s2%\"\r\n");
        install.Write(L"Messages\\9.lcl", "<SP>~7~\"English catalogue %s1%\"");
        value.SetText(install.path());
        api.emplace();
    }

    std::wstring Caption(std::int32_t locale, std::int32_t message, const wchar_t* defaultText) {
        const auto length = api->GetLocaleCaptionWS(locale, message, defaultText, nullptr);
        std::wstring text(length + 1, kCanary);
        EXPECT_EQ(api->GetLocaleCaptionWS(locale, message, defaultText, text.data()), length);
        EXPECT_EQ(text[length], L'\0');
        text.resize(length);
        return text;
    }

    TempFolder install;
    InstallPathValue value;
    std::optional<VistaplxApi> api;
};

TEST_F(LibraryWithCatalogues, AnswersStayTheCataloguesAsTheyWereAtLoad) {
    // Nothing was looked up yet: the catalogues are read but not parsed when their files change.
    install.Write(L"Messages\\407.lcl", "<SP>~-1~\"changed after the load\"");
    ASSERT_TRUE(::DeleteFileW((install / L"Messages\\9.lcl").c_str()));
    EXPECT_EQ(Caption(0x407, -1, L"Minus one"), L"Minus eins");
    EXPECT_EQ(Caption(0xC09, 7, L"Default"), L"English catalogue %s1%");
}

TEST_F(LibraryWithCatalogues, StartUpLoadsTheCataloguesOfTheInstallationFolder) {
    EXPECT_EQ(Caption(0x407, 7, L"File %s1% missing"), L"Datei \u201E%s1%\u201C fehlt\r\nWeiter?");
    EXPECT_EQ(Caption(0x407, -1, L"Minus one"), L"Minus eins");
    EXPECT_EQ(Caption(0x407, 99, L"Default<1310>text"), L"Default\r\ntext");
    EXPECT_EQ(Caption(0x807, 7, L"Default"), L"Default") << "407.lcl serves 0x407 alone";
    EXPECT_EQ(Caption(0xC09, 7, L"Default"), L"English catalogue %s1%");
    EXPECT_EQ(Caption(0x409, 7, nullptr), L"English catalogue %s1%");
    EXPECT_EQ(Caption(0x40C, 7, nullptr), L"") << "a null default reads as empty";
}

TEST_F(LibraryWithCatalogues, CataloguesStayAsLoadedWhileTheFolderIsReadAnew) {
    wchar_t folder[MAX_PATH + 16];
    const auto length = api->GetMessagesFolder(folder);
    EXPECT_EQ(std::wstring(folder), install.path() + L"\\Messages");
    EXPECT_EQ(length, install.path().size() + 9);

    value.SetText(L"D:\\Elsewhere\\");
    EXPECT_EQ(api->GetMessagesFolder(folder), 21u);
    EXPECT_EQ(std::wstring(folder), L"D:\\Elsewhere\\Messages");
    EXPECT_EQ(api->GetMessagesFolder(nullptr), 21u) << "a null buffer gives the length only";
    EXPECT_EQ(Caption(0x407, -1, L"Minus one"), L"Minus eins");

    value.Remove();
    folder[0] = L'x';
    EXPECT_EQ(api->GetMessagesFolder(folder), 0u);
    EXPECT_EQ(folder[0], L'\0');
}

TEST_F(LibraryWithCatalogues, EmptyCaptionWritesOnlyTheNul) {
    wchar_t buffer[3] = {L'a', kCanary, kCanary};
    EXPECT_EQ(api->GetLocaleCaptionWS(0x407, 12, L"Twelve", buffer), 0u);
    EXPECT_EQ(buffer[0], L'\0');
    EXPECT_EQ(buffer[1], kCanary);
}

TEST_F(LibraryWithCatalogues, ExactBufferIsNotOverrun) {
    const wchar_t* defaultText = L"Exactly sized";
    const auto length = api->FormatLocaleCaptionWS(0x409, 1, defaultText, nullptr, nullptr, nullptr);
    ASSERT_EQ(length, 13u);
    std::wstring buffer(length + 2, kCanary);
    EXPECT_EQ(api->FormatLocaleCaptionWS(0x409, 1, defaultText, buffer.data(), nullptr, nullptr), length);
    EXPECT_EQ(buffer.substr(0, length), defaultText);
    EXPECT_EQ(buffer[length], L'\0');
    EXPECT_EQ(buffer[length + 1], kCanary);
}

TEST_F(LibraryWithCatalogues, FormattedCaptions) {
    wchar_t buffer[128];
    EXPECT_EQ(api->FormatLocaleCaptionWS(0x407, 8, L"", buffer, L"%s2%", L"x"), 19u);
    EXPECT_STREQ(buffer, L"Erster x, zweiter x");
    api->FormatLocaleCaptionWS(0x409, 1, L"%s1%|%s2%", buffer, L"<13>", L"%s1%");
    EXPECT_STREQ(buffer, L"<13>|%s1%");
    api->FormatLocaleCaptionWS(0x409, 1, L"%S1% %s1%", buffer, nullptr, nullptr);
    EXPECT_STREQ(buffer, L"%S1% ");
    EXPECT_EQ(api->FormatLocaleCaptionWS(0x409, 1, nullptr, nullptr, L"a", L"b"), 0u);
}

struct DialogCase {
    std::int32_t flags;
    int press;
    MessageBoxIcon icon;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << "flags " << c.flags << " press " << c.press; }

class MessageDialog : public LibraryWithCatalogues, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(MessageDialog, ShowsTheCatalogueTextAndReturnsTheButtonPressed) {
    const DialogCase& c = GetParam();
    MessageBoxWatcher watcher({::GetCurrentProcessId(), L"Vistaplex"}, c.press);
    const auto result = api->ShowMessageDialog(0x407, nullptr, L"Default", L"Vistaplex", -1, c.flags);

    EXPECT_EQ(result, static_cast<std::uint64_t>(c.press));
    const auto& box = watcher.Result();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, L"Vistaplex");
    EXPECT_EQ(box->text, L"Minus eins");
    EXPECT_EQ(box->icon, c.icon);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MessageDialog,
                         ::testing::Values(DialogCase{MB_YESNO | MB_ICONQUESTION, IDYES, MessageBoxIcon::Question},
                                           DialogCase{MB_YESNO | MB_ICONERROR, IDNO, MessageBoxIcon::Error},
                                           DialogCase{MB_OK | MB_ICONINFORMATION, IDOK, MessageBoxIcon::Information}));

TEST_F(LibraryWithCatalogues, MessageDialogIsOwnedByTheOwnerWindow) {
    vx::UniqueHwnd owner(::CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr,
                                           nullptr, nullptr, nullptr));
    MessageBoxWatcher watcher({::GetCurrentProcessId(), L"Owned"}, [&](const MessageBoxContent& box) {
        return ::GetWindow(box.window, GW_OWNER) == owner.get() ? IDYES : IDNO;
    });
    EXPECT_EQ(api->ShowMessageDialog(0x409, owner.get(), L"Owned box", L"Owned", 5, MB_YESNO), 6u);
}

TEST_F(LibraryWithCatalogues, FormatMessageDialogRemovesTheSecondPlaceholder) {
    MessageBoxWatcher watcher({::GetCurrentProcessId(), L""}, IDOK);
    const auto result =
        api->FormatMessageDialog(0x407, nullptr, L"Default", nullptr, L"show.pptx", 8, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(result, static_cast<std::uint64_t>(IDOK));
    const auto& box = watcher.Result();
    ASSERT_TRUE(box.has_value()) << "a null caption gives an empty title";
    EXPECT_EQ(box->text, L"Erster show.pptx, zweiter ");
    EXPECT_EQ(box->icon, MessageBoxIcon::Warning);
    EXPECT_EQ(box->ButtonIds(), (std::vector<int>{IDOK}));
}

TEST_F(LibraryWithCatalogues, FormatMessageDialogWithDefaultText) {
    MessageBoxWatcher watcher({::GetCurrentProcessId(), L"Format"}, IDCANCEL);
    EXPECT_EQ(api->FormatMessageDialog(0x409, nullptr, L"Value %s1%<10>%s1%", L"Format", L"v", 3, MB_OKCANCEL), 2u);
    ASSERT_TRUE(watcher.Result().has_value());
    EXPECT_EQ(watcher.Result()->text, L"Value v\nv");
}

// ---------------------------------------------------------------- without catalogues

TEST(LibraryWithoutInstallPath, DefaultsAndAnEmptyFolder) {
    InstallPathValue value;
    value.Remove();
    VistaplxApi api;
    wchar_t buffer[64] = {L'x'};
    EXPECT_EQ(api.GetMessagesFolder(buffer), 0u);
    EXPECT_EQ(buffer[0], L'\0');
    EXPECT_EQ(api.GetLocaleCaptionWS(0x409, 1, L"A<1310>B", buffer), 4u);
    EXPECT_STREQ(buffer, L"A\r\nB");
}

TEST(LibraryPaths, UserAppDataFolderIsTheShellsAnswer) {
    VistaplxApi api;
    wchar_t shell[MAX_PATH] = {};
    ASSERT_TRUE(::SHGetSpecialFolderPathW(nullptr, shell, CSIDL_APPDATA, FALSE));
    std::wstring expected = shell;
    while (!expected.empty() && expected.back() == L'\\') expected.pop_back();

    std::wstring buffer(expected.size() + 2, kCanary);
    EXPECT_EQ(api.UserAppDataFolder(buffer.data()), expected.size());
    EXPECT_EQ(buffer.substr(0, expected.size()), expected);
    EXPECT_EQ(buffer[expected.size()], L'\0');
    EXPECT_EQ(buffer[expected.size() + 1], kCanary);
    EXPECT_EQ(api.UserAppDataFolder(nullptr), expected.size());
}

struct PathCase {
    const wchar_t* base;
    const wchar_t* dest;
    const wchar_t* result;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    for (const wchar_t* text : {c.base, c.dest}) {
        *os << (text == c.dest ? " to " : "");
        if (!text) *os << "(null)";
        for (const wchar_t* p = text; p && *p; ++p)
            *os << (*p == L'\\' ? '/' : *p >= 0x20 && *p < 0x7F ? static_cast<char>(*p) : '?');
    }
}

class LibraryRelativePath : public ::testing::TestWithParam<PathCase> {
protected:
    static void SetUpTestSuite() { api = new VistaplxApi; }
    static void TearDownTestSuite() { delete api; }
    static VistaplxApi* api;
};
VistaplxApi* LibraryRelativePath::api = nullptr;

TEST_P(LibraryRelativePath, MatchesTheTable) {
    const PathCase& c = GetParam();
    const std::size_t length = std::wcslen(c.result);
    std::wstring buffer(length + 2, kCanary);
    EXPECT_EQ(api->RelativePath(c.base, c.dest, buffer.data()), length);
    EXPECT_EQ(buffer.substr(0, length), c.result);
    EXPECT_EQ(buffer[length], L'\0');
    EXPECT_EQ(buffer[length + 1], kCanary);
    EXPECT_EQ(api->RelativePath(c.base, c.dest, nullptr), length);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LibraryRelativePath,
    ::testing::Values(PathCase{L"C:\\Shows\\Main\\list.txt", L"C:\\Shows\\Media\\clip.wmv", L"..\\Media\\clip.wmv"},
                      PathCase{L"C:\\Shows\\list.txt", L"C:\\Shows\\Media\\Sub\\clip.wmv", L"Media\\Sub\\clip.wmv"},
                      PathCase{L"C:\\Shows\\Main\\Sub\\list.txt", L"C:\\Other\\clip.wmv", L"..\\..\\..\\Other\\clip.wmv"},
                      PathCase{L"C:\\Shows\\list.txt", L"D:\\Media\\clip.wmv", L"D:\\Media\\clip.wmv"},
                      PathCase{L"c:\\SHOWS\\list.txt", L"C:\\Shows\\clip.wmv", L"clip.wmv"},
                      PathCase{L"C:\\\u00C9T\u00C9\\list.txt", L"C:\\\u00E9t\u00E9\\Sub\\x.txt", L"Sub\\x.txt"},
                      PathCase{L"\\\\server\\share1\\x.txt", L"\\\\server\\share2\\y.txt", L"\\\\server\\share2\\y.txt"},
                      PathCase{nullptr, L"C:\\x\\y.txt", L"C:\\x\\y.txt"},
                      PathCase{L"C:\\x\\y.txt", nullptr, L""}));

}  // namespace
