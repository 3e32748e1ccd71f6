// The Windows side of the catalogues: "InstallPath" from the registry, the catalogue folder,
// the folder scan and loading, and the programs' message boxes.
#include "common/WinText.h"
#include "l10n/Catalogues.h"
#include "l10n/UserMessages.h"
#include "common/WinFile.h"
#include "l10n/Localizer.h"
#include "tests/support/CatalogueAnswers.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/L10nFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

using namespace vx;
using namespace vx::test;
using namespace std::string_literals;

namespace {

// ---------------------------------------------------------------- registry

// The value as stored: its type and its bytes, given as UTF-16 units and how many of their bytes
// are stored. No type: the value does not exist.
enum class Stored { WithItsNul, WithoutNul, OneByteMore };

struct InstallPathCase {
    const char* name;
    std::optional<DWORD> type;
    std::wstring units;
    Stored size;
    std::u16string installPath;
    std::u16string messagesFolder;
    friend void PrintTo(const InstallPathCase& c, std::ostream* os) { *os << c.name; }
};

class InstallPath : public testing::TestWithParam<InstallPathCase> {};

TEST_P(InstallPath, IsReadWithTheCatalogueFolderBelowIt) {
    const InstallPathCase& c = GetParam();
    InstallPathValue value;
    if (c.type) {
        const DWORD units = static_cast<DWORD>(c.units.size() * sizeof(wchar_t));
        const DWORD size = c.size == Stored::WithItsNul    ? units + sizeof(wchar_t)
                           : c.size == Stored::WithoutNul ? units
                                                           : units + 1;
        value.SetRaw(*c.type, c.units.c_str(), size);
    } else {
        value.Remove();
    }
    EXPECT_EQ(l10n::ReadInstallPath(), c.installPath);
    EXPECT_EQ(l10n::MessagesFolder(), c.messagesFolder);
}

const std::wstring kLongPath = L"C:\\" + std::wstring(5000, L'x');

INSTANTIATE_TEST_SUITE_P(
    Values, InstallPath,
    testing::Values(
        InstallPathCase{"String", REG_SZ, L"C:\\Program Files\\Vistaplex", Stored::WithItsNul,
                        u"C:\\Program Files\\Vistaplex", u"C:\\Program Files\\Vistaplex\\Messages"},
        InstallPathCase{"EndingInABackslash", REG_SZ, L"C:\\Program Files\\Vistaplex\\", Stored::WithItsNul,
                        u"C:\\Program Files\\Vistaplex\\", u"C:\\Program Files\\Vistaplex\\Messages"},
        InstallPathCase{"ExpandableUsedUnexpanded", REG_EXPAND_SZ, L"%ProgramFiles%\\Vistaplex", Stored::WithItsNul,
                        u"%ProgramFiles%\\Vistaplex", u"%ProgramFiles%\\Vistaplex\\Messages"},
        InstallPathCase{"CutAtTheFirstNul", REG_SZ, L"C:\\First\0C:\\Second"s, Stored::WithItsNul, u"C:\\First",
                        u"C:\\First\\Messages"},
        InstallPathCase{"WithoutTerminator", REG_SZ, L"C:\\NoEnd", Stored::WithoutNul, u"C:\\NoEnd",
                        u"C:\\NoEnd\\Messages"},
        InstallPathCase{"WithOddSize", REG_SZ, L"C:\\NoEnd", Stored::OneByteMore, u"C:\\NoEnd", u"C:\\NoEnd\\Messages"},
        InstallPathCase{"Long", REG_SZ, kLongPath, Stored::WithItsNul, FromWide(kLongPath),
                        FromWide(kLongPath) + u"\\Messages"},
        InstallPathCase{"Number", REG_DWORD, L"*\0"s, Stored::WithoutNul, u"", u""},  // the DWORD 42
        InstallPathCase{"MultiString", REG_MULTI_SZ, L"C:\\A\0C:\\B\0"s, Stored::WithItsNul, u"", u""},
        InstallPathCase{"Binary", REG_BINARY, L"C:\\A", Stored::WithoutNul, u"", u""},
        InstallPathCase{"Empty", REG_SZ, L"", Stored::WithItsNul, u"", u""},
        InstallPathCase{"Missing", std::nullopt, L"", Stored::WithItsNul, u"", u""}),
    [](const testing::TestParamInfo<InstallPathCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- loading

class Loading : public ::testing::Test {
protected:
    void TearDown() override { l10n::FreeL10NResources(); }

    static std::vector<std::int32_t> LoadedLocales() {
        std::vector<std::int32_t> locales;
        for (const auto& resource : l10n::L10NResources()) locales.push_back(resource->FLocale);
        return locales;
    }
    static std::u16string Caption(std::int32_t locale, const std::u16string& key) {
        std::u16string caption = u"(none)", hint;
        if (const auto* catalogue = l10n::FindL10NResource(locale))
            catalogue->FindStringResource(u"<SP>", key, caption, hint);
        return caption;
    }

    TempFolder folder;
};

TEST_F(Loading, EveryCatalogueFileHiddenSystemAndReadOnlyIncluded) {
    folder.Write(L"409.lcl", "<SP>~1~\"plain\"");
    folder.Write(L"7.lcl", "<SP>~1~\"hidden\"", FILE_ATTRIBUTE_HIDDEN);
    folder.Write(L"40C.lcl", "<SP>~1~\"read-only\"", FILE_ATTRIBUTE_READONLY);
    folder.Write(L"c0a.LCL", "<SP>~1~\"system\"", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);
    folder.MakeFolder(L"416.lcl");
    folder.Write(L"readme.lcl", "<SP>~1~\"not a number\"");
    folder.Write(L"0.lcl", "<SP>~1~\"zero\"");
    folder.Write(L"409.en.lcl", "<SP>~1~\"two dots\"");
    folder.Write(L"0x409.lcl", "<SP>~1~\"prefix\"");
    folder.Write(L"410.txt", "<SP>~1~\"other extension\"");
    folder.Write(L"411.lclx", "<SP>~1~\"longer extension\"");

    l10n::LoadL10NResources(FromWide(folder.path()));

    const auto locales = LoadedLocales();
    EXPECT_EQ(std::set<std::int32_t>(locales.begin(), locales.end()), (std::set<std::int32_t>{0x409, 0x7, 0x40C, 0xC0A}));
    EXPECT_EQ(locales.size(), 4u);
    EXPECT_EQ(Caption(0x409, u"1"), u"plain");
    EXPECT_EQ(Caption(0x407, u"1"), u"hidden");
    EXPECT_EQ(Caption(0x40C, u"1"), u"read-only");
    EXPECT_EQ(Caption(0xC0A, u"1"), u"system");
    EXPECT_EQ(Caption(0x416, u"1"), u"(none)");
}

TEST_F(Loading, InTheOrderTheFileSystemListsThem) {
    for (const wchar_t* name : {L"9.lcl", L"09.lcl", L"009.lcl", L"0009.lcl"})
        folder.Write(name, "<SP>~1~\"" + std::to_string(std::wcslen(name)) + "\"");
    std::vector<std::u16string> listed;
    WIN32_FIND_DATAW found{};
    UniqueFindHandle search(::FindFirstFileW((folder / L"*.lcl").c_str(), &found));
    ASSERT_TRUE(search);
    do listed.push_back(FromWide(found.cFileName));
    while (::FindNextFileW(search.get(), &found));

    l10n::LoadL10NResources(FromWide(folder.path() + L"\\"));

    ASSERT_EQ(l10n::L10NResources().size(), 4u);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        std::u16string caption, hint;
        l10n::L10NResources()[i]->FindStringResource(u"<SP>", u"1", caption, hint);
        EXPECT_EQ(caption, FromWide(std::to_wstring(listed[i].size()))) << "position " << i;
    }
    // Same primary language: the last loaded serves other sublanguages.
    EXPECT_EQ(l10n::FindL10NResource(0xC09), l10n::L10NResources().back().get());
}

TEST_F(Loading, EncodingsByByteOrderMark) {
    folder.Write(L"407.lcl", "\xEF\xBB\xBF<SP>~1~\"Gr\xC3\xBC\xC3\x9F" "e\"");
    const std::u16string utf16 = u"<SP>~1~\"Ελλάδα\"\r\n";
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    for (char16_t c : utf16) {
        le += static_cast<char>(c & 0xFF), le += static_cast<char>(c >> 8);
        be += static_cast<char>(c >> 8), be += static_cast<char>(c & 0xFF);
    }
    folder.Write(L"408.lcl", le);
    folder.Write(L"8.lcl", be);
    folder.Write(L"40C.lcl", "<SP>~1~\"Caf\xE9\"");  // the ANSI code page (Windows-1252 here)

    l10n::LoadL10NResources(FromWide(folder.path()));

    EXPECT_EQ(Caption(0x407, u"1"), u"Grüße");
    EXPECT_EQ(Caption(0x408, u"1"), u"Ελλάδα");
    EXPECT_EQ(Caption(0x808, u"1"), u"Ελλάδα");
    EXPECT_EQ(Caption(0x40C, u"1"), u"Café");
}

TEST_F(Loading, MalformedFilesLoadWhatTheyCan) {
    folder.Write(L"401.lcl", "\xFF\xFE<\0<"s);                       // truncated UTF-16
    folder.Write(L"402.lcl", "\xEF\xBB\xBF<SP>~1~\"\xC3(\xFF\"");  // invalid UTF-8
    folder.Write(L"403.lcl", std::string("\0\x01\x02~~~\x80\xFF", 9));
    folder.Write(L"404.lcl", "<SP>~1~\"" + std::string(1 << 20, 'x') + "\"\n<SP>~2~\"after\"");
    folder.Write(L"405.lcl", "");

    l10n::LoadL10NResources(FromWide(folder.path()));

    EXPECT_EQ(l10n::L10NResources().size(), 5u);
    EXPECT_EQ(Caption(0x402, u"1"), u"\uFFFD(\uFFFD");
    EXPECT_EQ(Caption(0x404, u"1").size(), 1u << 20);
    EXPECT_EQ(Caption(0x404, u"2"), u"after");
}

TEST_F(Loading, FileThatCannotBeOpenedIsSkipped) {
    folder.Write(L"409.lcl", "<SP>~1~\"locked\"");
    folder.Write(L"7.lcl", "<SP>~1~\"open\"");
    // Held open for writing by another handle: a reader that refuses writers cannot open it.
    UniqueFileHandle writer(::CreateFileW((folder / L"409.lcl").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer);

    l10n::LoadL10NResources(FromWide(folder.path()));

    EXPECT_EQ(LoadedLocales(), (std::vector<std::int32_t>{0x7}));
}

TEST_F(Loading, MissingEmptyOrFileFolderLoadsNothing) {
    l10n::LoadL10NResources(u"");
    l10n::LoadL10NResources(FromWide(folder / L"missing"));
    folder.Write(L"409.lcl", "<SP>~1~\"x\"");
    l10n::LoadL10NResources(FromWide(folder / L"409.lcl"));
    EXPECT_TRUE(l10n::L10NResources().empty());
}

TEST_F(Loading, FreeEmptiesTheList) {
    folder.Write(L"409.lcl", "<SP>~1~\"x\"");
    l10n::LoadL10NResources(FromWide(folder.path()));
    ASSERT_NE(l10n::FindL10NResource(0x409), nullptr);
    l10n::FreeL10NResources();
    EXPECT_EQ(l10n::FindL10NResource(0x409), nullptr);
}

TEST_F(Loading, AnswersStayTheFilesAsTheyWereAtLoadAndOnlyTheChosenOneIsParsed) {
    folder.Write(L"409.lcl", "<SP>~1~\"at load\"");
    folder.Write(L"7.lcl", "\xEF\xBB\xBF<SP>~1~\"Gr\xC3\xBC\xC3\x9F" "e\"");
    folder.Write(L"40C.lcl", "<SP>~1~\"fran\xE7" "ais\"");
    l10n::LoadL10NResources(FromWide(folder.path()));
    for (const auto& resource : l10n::L10NResources()) EXPECT_FALSE(resource->Parsed());

    folder.Write(L"409.lcl", "<SP>~1~\"changed later\"");
    ASSERT_TRUE(::DeleteFileW((folder / L"7.lcl").c_str()));

    EXPECT_EQ(Caption(0x409, u"1"), u"at load");
    EXPECT_EQ(Caption(0x807, u"1"), u"Grüße");
    for (const auto& resource : l10n::L10NResources())
        EXPECT_EQ(resource->Parsed(), resource->FLocale != 0x40C) << std::hex << resource->FLocale;
}

TEST_F(Loading, CataloguesParsedAtFirstLookupAnswerAsAParseAtLoad) {
    const std::vector<std::pair<std::wstring, std::string>> files{
        {L"401.lcl", ""},
        {L"402.lcl", "\xEF\xBB\xBF"},
        {L"403.lcl", "<SP>~1~\"Caf\xE9 \x80\x81\x9F\"~\"\xFF\"\r\nNotesForm~ZoomInButton~\"\xC0<1310>x\""},
        {L"404.lcl", "\xFF\xFE<\0S\0P\0>\0~\0001\0~\0\"\0\xE9\0\"\0\n"s},  // UTF-16 cut after its last unit
        {L"405.lcl", "\xFE\xFF\0<\0S\0P\0>\0~\0001\0~\0\"\0a\0<\0001\0003"s},
        {L"406.lcl", "\xEF\xBB\xBF<SP>~1~\"\xC3(\xFF\xED\xA0\x80\"\r\n<SP>~2~\"\xE2\x82"},
        {L"407.lcl", "<SP>~1~\"a\"\0<SP>~2~\"after NUL\""s},
        {L"408.lcl", "; comments only\r\n;<SP>~1~\"x\"\r\n"},
        {L"409.lcl", "<SP>~1"},
    };
    for (const auto& [name, bytes] : files) folder.Write(name, bytes);

    l10n::LoadL10NResources(FromWide(folder.path()));

    ASSERT_EQ(l10n::L10NResources().size(), files.size());
    for (const auto& [name, bytes] : files) {
        const auto locale = l10n::LocaleFromFileName(FromWide(name));
        const auto* deferred = l10n::FindL10NResource(*locale);
        ASSERT_NE(deferred, nullptr);
        EXPECT_FALSE(deferred->Parsed());
        const auto atLoad = l10n::ReadL10NResource(bytes, DecodeAnsiCodePage);
        EXPECT_EQ(CatalogueAnswers(*deferred), CatalogueAnswers(*atLoad)) << std::string(name.begin(), name.end());
    }
}

// ---------------------------------------------------------------- the programs' boxes

class ProgramMessages : public Loading {
protected:
    std::int32_t user = static_cast<std::int32_t>(::GetUserDefaultLangID());
};

TEST_F(ProgramMessages, UserTextAndBoxWithoutOwner) {
    wchar_t name[16];
    swprintf(name, 16, L"%x.lcl", user);
    folder.Write(name, "<SP>~FileNotFound~\"Missing: %s1% (%s1%)\"\n<SP>~Usage~\"Use it<1310>so\"");
    l10n::LoadL10NResources(FromWide(folder.path()));

    EXPECT_EQ(l10n::UserText({u"Usage", u"Default"}), u"Use it\r\nso");
    EXPECT_EQ(l10n::UserText({u"Other", u"Default<9>"}), u"Default\t");

    MessageBoxWatcher watcher({::GetCurrentProcessId(), L"Program title"}, IDOK);
    l10n::ShowMessage({u"FileNotFound", u"File %s1% not found", u"Program title", u"show.pptx", l10n::MessageIcon::Error});
    const auto& box = watcher.Result();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, L"Missing: show.pptx (show.pptx)");
    EXPECT_EQ(box->icon, MessageBoxIcon::Error);
    EXPECT_EQ(::GetWindow(box->window, GW_OWNER), nullptr);
}

TEST_F(ProgramMessages, DefaultTextShownUnchangedWithoutPlaceholder) {
    MessageBoxWatcher watcher({::GetCurrentProcessId(), L"Control"}, IDOK);
    l10n::ShowMessage({u"NoSuchKey", u"Nothing to fill", u"Control", u"value", l10n::MessageIcon::Information});
    ASSERT_TRUE(watcher.Result().has_value());
    EXPECT_EQ(watcher.Result()->text, L"Nothing to fill");
    EXPECT_EQ(watcher.Result()->icon, MessageBoxIcon::Information);

    // The box step passes its flags through unchanged.
    MessageBoxWatcher usage({::GetCurrentProcessId(), L"Usage"}, IDCANCEL);
    l10n::ShowMessageBox(l10n::UserText({u"Usage", u"Line one<10>Line two %s1%"}), u"Usage",
                         MB_OKCANCEL | MB_ICONWARNING);
    ASSERT_TRUE(usage.Result().has_value());
    EXPECT_EQ(usage.Result()->text, L"Line one\nLine two %s1%") << "without a value the placeholder stays";
    EXPECT_EQ(usage.Result()->icon, MessageBoxIcon::Warning);
    EXPECT_EQ(usage.Result()->ButtonIds(), (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_TRUE(usage.Pressed());
}

}  // namespace
