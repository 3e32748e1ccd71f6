// Catalogues made from a file's bytes are parsed at their first lookup. For every kind of file
// (empty, cut short, malformed, in every encoding) every message lookup and every form
// localisation gives what a catalogue parsed at load gives, and only the catalogue chosen for a
// locale is parsed.
#include "l10n/Localizer.h"
#include "l10n/Messages.h"
#include "library/presenter/FormModel.h"
#include "tests/support/CatalogueAnswers.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <thread>
#include <vector>

using namespace vx::l10n;
using vx::test::CatalogueAnswers;
using vx::test::DecodeWindows1252;

namespace {

using namespace std::string_literals;

std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t c : text) {
        const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Messages, form entries with and without hints, escapes, comments, duplicates, mixed line ends.
const std::u16string kCatalogueText =
    u"; Vistaplex catalogue\r\n"
    u"<SP>~1~\"Fichier \"%s1%\" introuvable<1310>%s2%\"\r\n"
    u"<SP>~2~\"\"\n"
    u"<SP>~-1~\"moins un<9>\"\r"
    u"NotesForm~<DEFAULT>~\"Remarques\"~\"Aide<10>\"\r\n"
    u"NotesForm~ZoomInButton~\"Agrandir\"\r\n"
    u"<ALL>~ZoomInButton~\"Plus\"~\"Plus grand\"\r\n"
    u"<ALL>~ZoomOutButton~\"Moins\"~\"Plus petit\"\r\n"
    u"NotesForm~Label1~\"Fond : \u00E9\u20AC\U0001F600\"\r\n"
    u" ;NotesForm~x~\"blank first\"\r\n"
    u"<SP>~1~\"duplicate\"\r\n"
    u"only~two\r\n"
    u"\r\n"
    u"<SP>~3~\"a~b\"~\"c\"";

std::string LongCatalogue(int entries) {
    std::string text = "\xEF\xBB\xBF";
    for (int i = 0; i < entries; ++i) {
        const std::string n = std::to_string(i);
        text += i % 3 == 0 ? "NotesForm~Control" + n + "~\"Caption " + n + "\"~\"Hint<10>" + n + "\"\r\n"
                           : "<SP>~" + n + "~\"Le fichier \"%s1%\" est introuvable.<1310>Message " + n + "<9>\"\r\n";
    }
    return text;
}

std::string ArbitraryBytes() {
    std::string bytes;
    unsigned state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245 + 12345;
        const char pick = static_cast<char>(state >> 16);
        bytes += (state >> 8) % 5 == 0 ? "~\r\n<\""[(state >> 3) % 5] : pick;
    }
    return bytes;
}

struct FileCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

std::string Utf8Bytes(std::u16string_view text) {
    std::string bytes = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size()) cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (cp < 0x80) {
            bytes += static_cast<char>(cp);
        } else if (cp < 0x800) {
            bytes += {static_cast<char>(0xC0 | cp >> 6), static_cast<char>(0x80 | (cp & 0x3F))};
        } else if (cp < 0x10000) {
            bytes += {static_cast<char>(0xE0 | cp >> 12), static_cast<char>(0x80 | (cp >> 6 & 0x3F)),
                      static_cast<char>(0x80 | (cp & 0x3F))};
        } else {
            bytes += {static_cast<char>(0xF0 | cp >> 18), static_cast<char>(0x80 | (cp >> 12 & 0x3F)),
                      static_cast<char>(0x80 | (cp >> 6 & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
        }
    }
    return bytes;
}

const std::string kUtf8 = Utf8Bytes(kCatalogueText);

const FileCase kFiles[] = {
    {"Empty", ""},
    {"Utf8MarkOnly", "\xEF\xBB\xBF"},
    {"Utf16LeMarkOnly", "\xFF\xFE"},
    {"Utf16BeMarkOnly", "\xFE\xFF"},
    {"Utf8", kUtf8},
    {"Utf16Le", Utf16Bytes(kCatalogueText, false)},
    {"Utf16Be", Utf16Bytes(kCatalogueText, true)},
    {"Ansi", "<SP>~1~\"Caf\xE9 \x80 \x9F\"~\"\x81\"\r\nNotesForm~ZoomInButton~\"\xC0\"\r\n"},
    {"Utf8CutInsideCharacter", "\xEF\xBB\xBF<SP>~1~\"Caf\xC3"},
    {"Utf8CutInsideLastEntry", kUtf8.substr(0, kUtf8.size() / 2)},
    {"Utf16LeOddLastByte", Utf16Bytes(u"<SP>~1~\"x\"", false) + "<"},
    {"Utf16BeCutInsideEntry", Utf16Bytes(kCatalogueText, true).substr(0, 101)},
    {"CutInsideEscape", "<SP>~1~\"a<13"},
    {"CutAfterTwoFields", "<SP>~1"},
    {"CutAfterLineEnd", "<SP>~1~\"a\"\r"},
    {"NulEndsAnsiText", "<SP>~1~\"a\"\0<SP>~2~\"b\""s},
    {"NulEndsUtf16Text", Utf16Bytes(u"<SP>~1~\"a\"\0<SP>~2~\"b\""s, false)},
    {"NulAtStart", "\0<SP>~1~\"a\""s},
    {"MalformedUtf8", "\xEF\xBB\xBF<SP>~1~\"\xC3(\xFF\xE0\x80\xAF\xED\xA0\x80\xF4\x90\x80\x80\"\r\n<SP>~2~\"ok\""},
    {"CommentsOnly", "; one\r\n;<SP>~1~\"two\"\r\n"},
    {"LongCatalogue", LongCatalogue(300)},
    {"ArbitraryBytes", ArbitraryBytes()},
};

// The process's catalogues for one comparison: the file as 409.lcl and as 9.lcl, and a German
// catalogue, parsed at load or at their first lookup.
void LoadCatalogues(const std::string& bytes, bool deferred) {
    const auto make = [deferred](const std::string& fileBytes, std::int32_t locale) {
        PL10NResource resource =
            deferred ? DeferL10NResource(fileBytes, DecodeWindows1252) : ReadL10NResource(fileBytes, DecodeWindows1252);
        resource->FLocale = locale;
        L10NResources().push_back(std::move(resource));
    };
    L10NResources().clear();
    make(bytes, 0x409);
    make(bytes, 0x9);
    make("<SP>~1~\"Deutsch\"", 0x407);
}

const std::vector<vx::presenter::ControlLayout> kNotesLayout{
    {u"RichNotesText", vx::presenter::ControlKind::RichEdit, u"", 0, 41, 688, 412, u"", u"text hint"},
    {u"ControlPanel", vx::presenter::ControlKind::Panel, u"", 0, 0, 688, 41, u"", u""},
    {u"Label1", vx::presenter::ControlKind::Label, u"ControlPanel", 8, 16, 72, 17, u"Background:", u""},
    {u"ZoomOutButton", vx::presenter::ControlKind::Button, u"ControlPanel", 247, 10, 90, 25, u"Zoom out", u""},
    {u"ZoomInButton", vx::presenter::ControlKind::Button, u"ControlPanel", 422, 10, 90, 25, u"Zoom in", u"hint"},
    {u"Control3", vx::presenter::ControlKind::Label, u"ControlPanel", 0, 0, 10, 10, u"three", u""},
};

// What every lookup of the process gives: message texts of every key the file names and of
// others, formatted or not, for locales that choose each catalogue or none, and the notes form
// localised for each locale.
std::vector<std::u16string> EveryAnswer(const std::string& bytes) {
    std::vector<std::u16string> keys{u"1", u"2", u"-1", u"3", u"999", u""};
    const auto parsed = ReadL10NResource(bytes, DecodeWindows1252);
    for (const auto& entry : parsed->Strings()) keys.emplace_back(entry.FComponentName);
    std::vector<std::u16string> answers;
    for (const std::int32_t locale : {0x409, 0x809, 0x9, 0x407, 0xC07, 0x40C}) {
        for (const auto& key : keys) {
            answers.push_back(GetLocaleCaption(locale, key, u"Default<1310>%s1% %s2%"));
            answers.push_back(FormatLocaleCaption(locale, key, u"Default %s1% %s2%", u"x<13>%s2%", u"y%s1%"));
        }
        vx::presenter::FormModel form(u"NotesForm", u"Notes", kNotesLayout);
        vx::presenter::LocalizeForm(form, FindL10NResource(locale));
        answers.insert(answers.end(), {form.form().caption, form.form().hint});
        for (const auto& row : kNotesLayout) answers.insert(answers.end(), {form.find(row.name)->caption, form.find(row.name)->hint});
    }
    return answers;
}

class DeferredParsing : public ::testing::TestWithParam<FileCase> {
protected:
    void TearDown() override { L10NResources().clear(); }
};

TEST_P(DeferredParsing, EveryLookupAndFormGivesWhatAParseAtLoadGives) {
    const std::string& bytes = GetParam().bytes;
    LoadCatalogues(bytes, false);
    const std::vector<std::u16string> atLoad = EveryAnswer(bytes);
    LoadCatalogues(bytes, true);
    for (const auto& resource : L10NResources()) EXPECT_FALSE(resource->Parsed());
    EXPECT_EQ(EveryAnswer(bytes), atLoad);
}

TEST_P(DeferredParsing, CatalogueGivesTheEntriesOfAParseAtLoad) {
    const auto atLoad = ReadL10NResource(GetParam().bytes, DecodeWindows1252);
    const auto deferred = DeferL10NResource(GetParam().bytes, DecodeWindows1252);
    EXPECT_EQ(CatalogueAnswers(*deferred), CatalogueAnswers(*atLoad));
    EXPECT_TRUE(deferred->Parsed());
}

INSTANTIATE_TEST_SUITE_P(Files, DeferredParsing, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

class FirstLookup : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::int32_t locale : {0x409, 0x9, 0x407}) {
            L10NResources().push_back(DeferL10NResource("<SP>~1~\"" + std::to_string(locale) + "\"", DecodeWindows1252));
            L10NResources().back()->FLocale = locale;
        }
    }
    void TearDown() override { L10NResources().clear(); }

    std::vector<bool> ParsedOnes() const {
        std::vector<bool> parsed;
        for (const auto& resource : L10NResources()) parsed.push_back(resource->Parsed());
        return parsed;
    }
};

TEST_F(FirstLookup, ParsesOnlyTheCatalogueChosenForTheLocale) {
    EXPECT_EQ(ParsedOnes(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(GetLocaleCaption(0x809, u"1", u"default"), u"9");
    EXPECT_EQ(ParsedOnes(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(GetLocaleCaption(0x40C, u"1", u"default"), u"default");
    EXPECT_EQ(ParsedOnes(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(GetLocaleCaption(0x409, u"1", u"default"), u"1033");
    EXPECT_EQ(ParsedOnes(), (std::vector<bool>{true, true, false}));
}

TEST_F(FirstLookup, ChoosingACatalogueParsesNothing) {
    EXPECT_EQ(FindL10NResource(0x407), L10NResources()[2].get());
    EXPECT_EQ(FindL10NResource(0xC09), L10NResources()[1].get());
    EXPECT_EQ(ParsedOnes(), (std::vector<bool>{false, false, false}));
}

TEST(DeferredCatalogue, ParseOutOfMemoryLeavesItWithoutEntriesForGood) {
    int decodes = 0;
    const auto catalogue = DeferL10NResource("<SP>~1~\"text\"", [&decodes](std::string_view) -> std::u16string {
        ++decodes;
        throw std::bad_alloc();
    });
    std::u16string caption = u"default", hint;
    EXPECT_FALSE(catalogue->FindStringResource(u"<SP>", u"1", caption, hint));
    EXPECT_FALSE(catalogue->FindStringResource(u"<SP>", u"1", caption, hint));
    EXPECT_EQ(caption, u"default");
    EXPECT_TRUE(catalogue->Strings().empty());
    EXPECT_EQ(decodes, 1) << "the failed parse is not repeated";
}

TEST(DeferredCatalogue, ThreadsLookingUpAtOnceAllGetTheSameEntries) {
    const std::string bytes = LongCatalogue(100);
    const auto expected = CatalogueAnswers(*ReadL10NResource(bytes, DecodeWindows1252));
    for (int round = 0; round < 8; ++round) {
        const auto catalogue = DeferL10NResource(bytes, DecodeWindows1252);
        std::vector<std::vector<std::u16string>> seen(4);
        std::vector<std::thread> threads;
        for (auto& answers : seen) threads.emplace_back([&answers = answers, &catalogue] { answers = CatalogueAnswers(*catalogue); });
        for (auto& thread : threads) thread.join();
        for (const auto& answers : seen) EXPECT_EQ(answers, expected);
    }
}

}  // namespace
