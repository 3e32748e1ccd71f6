// Catalogue decoding, line and field splitting, entry parsing, file names and the choice of a
// catalogue for a locale.
#include "l10n/Localizer.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vx::l10n;
using vx::test::DecodeWindows1252;

namespace {

using namespace std::string_literals;

// ---------------------------------------------------------------- decoding

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u16string text;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, ChoosesTheEncodingByItsMarkAndEndsAtNul) {
    EXPECT_EQ(DecodeCatalogueText(GetParam().bytes, DecodeWindows1252), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, Decoding,
    ::testing::Values(
        DecodeCase{"Utf8", "\xEF\xBB\xBF" "Caf\xC3\xA9 \xE2\x82\xAC", u"Café €"},
        DecodeCase{"Utf8Astral", "\xEF\xBB\xBF\xF0\x9F\x98\x80", u"\U0001F600"},
        DecodeCase{"Utf16Le", "\xFF\xFE" "A\0\xE9\0\xAC\x20"s, u"Aé€"},
        DecodeCase{"Utf16Be", "\xFE\xFF" "\0A\0\xE9\x20\xAC"s, u"Aé€"},
        DecodeCase{"AnsiWithoutMark", "Caf\xE9 \x80 \x9F \x81", u"Café € \u0178 \u0081"},
        DecodeCase{"MarkOnly", "\xEF\xBB\xBF", u""},
        DecodeCase{"Empty", "", u""},
        DecodeCase{"MarkNotAtStart", "A\xEF\xBB\xBF", u"A\u00EF\u00BB\u00BF"},
        DecodeCase{"Utf8MarkTriedFirst", "\xEF\xBB\xBF\xFF\xFE" "a", u"\uFFFD\uFFFD" "a"},
        DecodeCase{"NulEndsAnsi", "ab\0cd\nx~y~\"z\""s, u"ab"},
        DecodeCase{"NulEndsUtf8", "\xEF\xBB\xBF" "ab\0cd"s, u"ab"},
        DecodeCase{"NulEndsUtf16", "\xFF\xFE" "a\0\0\0b\0"s, u"a"},
        DecodeCase{"Utf16OddByteDropped", "\xFF\xFE" "A\0B"s, u"A"},
        DecodeCase{"Utf16BeOddByteDropped", "\xFE\xFF" "\0A\0"s, u"A"},
        DecodeCase{"Utf8InvalidLead", "\xEF\xBB\xBF" "\xC3(", u"\uFFFD("},
        DecodeCase{"Utf8Overlong", "\xEF\xBB\xBF" "\xC0\xAF" "x", u"\uFFFD\uFFFDx"},
        DecodeCase{"Utf8Surrogate", "\xEF\xBB\xBF" "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"Utf8Truncated", "\xEF\xBB\xBF" "ab\xE2\x82", u"ab\uFFFD\uFFFD"},
        DecodeCase{"Utf8AboveUnicode", "\xEF\xBB\xBF" "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"Utf8LoneContinuation", "\xEF\xBB\xBF" "\x80" "a", u"\uFFFDa"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Decoding, Utf16KeepsUnpairedSurrogatesAsCodeUnits) {
    EXPECT_EQ(DecodeCatalogueText("\xFF\xFE\x00\xD8" "a\0"s, DecodeWindows1252), u"\xD800" u"a");
}

// Long ASCII runs are decoded in blocks: a multi-byte character, a malformed byte and a NUL at
// every position of a few blocks come out as they would one by one.
TEST(Decoding, Utf8CharactersAtEveryPositionOfLongRuns) {
    for (std::size_t at = 0; at < 40; ++at) {
        const std::string before(at, 'a'), after(40 - at, 'b');
        const std::u16string wideBefore(at, u'a'), wideAfter(40 - at, u'b');
        EXPECT_EQ(DecodeCatalogueText("\xEF\xBB\xBF" + before + "\xC3\xA9" + after + "\xE2\x82\xAC", DecodeWindows1252),
                  wideBefore + u"é" + wideAfter + u"€")
            << at;
        EXPECT_EQ(DecodeCatalogueText("\xEF\xBB\xBF" + before + "\xFF" + after, DecodeWindows1252),
                  wideBefore + u"\uFFFD" + wideAfter)
            << at;
        EXPECT_EQ(DecodeCatalogueText("\xEF\xBB\xBF" + before + '\0' + after, DecodeWindows1252), wideBefore) << at;
    }
}

// ---------------------------------------------------------------- lines and fields

struct LinesCase {
    std::u16string text;
    std::vector<std::u16string> lines;
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << vx::test::CaseLabel(c.text); }

class Lines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(Lines, EndAtCrLfLoneLfAndLoneCr) {
    std::vector<std::u16string> lines;
    for (auto line : SplitLines(GetParam().text)) lines.emplace_back(line);
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Endings, Lines,
                         ::testing::Values(LinesCase{u"a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
                                           LinesCase{u"a\r\r\nb", {u"a", u"", u"b"}},
                                           LinesCase{u"a\n\rb", {u"a", u"", u"b"}},
                                           LinesCase{u"last needs no end\r\n", {u"last needs no end"}},
                                           LinesCase{u"\n\nx", {u"", u"", u"x"}},
                                           LinesCase{u"trailing\r", {u"trailing"}},
                                           LinesCase{u"", {}}));

struct FieldsCase {
    std::u16string line;
    std::vector<std::u16string> fields;
};

void PrintTo(const FieldsCase& c, std::ostream* os) { *os << vx::test::CaseLabel(c.line); }

class Fields : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(Fields, EveryTildeSeparates) {
    std::vector<std::u16string_view> fields;
    SplitFields(GetParam().line, u'~', fields);
    EXPECT_EQ(std::vector<std::u16string>(fields.begin(), fields.end()), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(Separators, Fields,
                         ::testing::Values(FieldsCase{u"a~b~c", {u"a", u"b", u"c"}},
                                           FieldsCase{u"a~~", {u"a", u"", u""}},
                                           FieldsCase{u"~", {u"", u""}},
                                           FieldsCase{u"", {u""}},
                                           FieldsCase{u"no separator", {u"no separator"}},
                                           FieldsCase{u"0123456789~abcdefghijklmnopq~~rstu", {u"0123456789", u"abcdefghijklmnopq", u"", u"rstu"}}));

// Separators, line ends and escapes are looked for in blocks: each is found at every position of
// a few blocks.
TEST(Fields, LinesAndEscapesFoundAtEveryPositionOfLongTexts) {
    for (std::size_t at = 0; at < 40; ++at) {
        const std::u16string before(at, u'x'), after(40 - at, u'y');
        std::vector<std::u16string_view> fields;
        const std::u16string line = before + u"~" + after;
        SplitFields(line, u'~', fields);
        EXPECT_EQ(std::vector<std::u16string>(fields.begin(), fields.end()), (std::vector<std::u16string>{before, after}))
            << at;

        const std::u16string text = before + u"\r" + after + u"\n";
        const auto lines = SplitLines(text);
        EXPECT_EQ(std::vector<std::u16string>(lines.begin(), lines.end()), (std::vector<std::u16string>{before, after}))
            << at;

        std::u16string escaped = before + u"<9>" + after + u"<1310>";
        ApplyReplacePatterns(escaped);
        EXPECT_EQ(escaped, before + u"\t" + after + u"\r\n") << at;
    }
}

TEST(Fields, AreAddedToWhatTheListHolds) {
    std::vector<std::u16string_view> fields{u"kept"};
    SplitFields(u"x~y", u'~', fields);
    EXPECT_EQ(fields, (std::vector<std::u16string_view>{u"kept", u"x", u"y"}));
}

// ---------------------------------------------------------------- entries

struct EntryCase {
    const char* name;
    std::u16string line;
    std::u16string form, component, caption, hint;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class Entries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(Entries, LineGivesOneEntry) {
    const auto& c = GetParam();
    const auto resource = ParseL10NResource(c.line);
    ASSERT_EQ(resource->Strings().size(), 1u);
    const auto& entry = resource->Strings()[0];
    EXPECT_EQ(entry.FFormName, c.form);
    EXPECT_EQ(entry.FComponentName, c.component);
    EXPECT_EQ(entry.FCaption, c.caption);
    EXPECT_EQ(entry.FHint, c.hint);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Entries,
    ::testing::Values(
        EntryCase{"MessageKeepsInnerQuotes", u"<SP>~FileNotFound~\"Fichier \"%s1%\" introuvable\"", u"<SP>",
                  u"FileNotFound", u"Fichier \"%s1%\" introuvable", u""},
        EntryCase{"CaptionAndHint", u"NotesForm~ZoomInButton~\"Agrandir\"~\"Agrandir le texte\"", u"NotesForm",
                  u"ZoomInButton", u"Agrandir", u"Agrandir le texte"},
        EntryCase{"FormCaption", u"NotesForm~<DEFAULT>~\"Notes\"", u"NotesForm", u"<DEFAULT>", u"Notes", u""},
        EntryCase{"UnquotedCaptionLosesEnds", u"F~C~Hello", u"F", u"C", u"ell", u""},
        EntryCase{"QuotedSingleLetter", u"F~C~\"A\"", u"F", u"C", u"A", u""},
        EntryCase{"OneCharacterField", u"F~C~A", u"F", u"C", u"", u""},
        EntryCase{"EmptyField", u"F~C~", u"F", u"C", u"", u""},
        EntryCase{"TwoQuotesGiveEmptyCaption", u"<SP>~12~\"\"", u"<SP>", u"12", u"", u""},
        EntryCase{"TildeInsideQuotesSplits", u"<SP>~K~\"a~b\"", u"<SP>", u"K", u"", u""},
        EntryCase{"FieldsAfterFourthIgnored", u"F~C~\"c\"~\"h\"~\"x\"~y", u"F", u"C", u"c", u"h"},
        EntryCase{"EscapeCrLf", u"<SP>~1~\"One<1310>Two\"", u"<SP>", u"1", u"One\r\nTwo", u""},
        EntryCase{"EscapeCrThenLf", u"<SP>~1~\"One<13><10>Two\"", u"<SP>", u"1", u"One\r\nTwo", u""},
        EntryCase{"EscapeLf", u"<SP>~1~\"One<10>Two\"", u"<SP>", u"1", u"One\nTwo", u""},
        EntryCase{"EscapeTab", u"<SP>~1~\"<9>x\"", u"<SP>", u"1", u"\tx", u""},
        EntryCase{"EscapesInHint", u"F~C~\"a\"~\"b<10>c<9>\"", u"F", u"C", u"a", u"b\nc\t"},
        EntryCase{"EscapesInCaptionAndHint", u"F~C~\"x<1310>y<9>\"~\"<10>h<13>\"~z", u"F", u"C", u"x\r\ny\t", u"\nh\r"},
        EntryCase{"NoOtherEscapes", u"<SP>~1~\"<SP> <1310 <9 <13x> <0>\"", u"<SP>", u"1", u"<SP> <1310 <9 <13x> <0>",
                  u""},
        EntryCase{"EscapesAreCaseAndSpaceExact", u"<SP>~1~\"< 9><09>\"", u"<SP>", u"1", u"< 9><09>", u""},
        EntryCase{"NamesKeepBlanksAndCase", u" Notes Form ~ Zoom ~\"x\"", u" Notes Form ", u" Zoom ", u"x", u""},
        EntryCase{"BlankThenSemicolonIsEntry", u" ;F~C~\"x\"", u" ;F", u"C", u"x", u""},
        EntryCase{"DelimitersAreAnyCharacters", u"F~C~[text]~<hint>", u"F", u"C", u"text", u"hint"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Entries, SkipsEmptyCommentAndShortLinesAndKeepsFileOrder) {
    const auto resource = ParseL10NResource(
        u"\r\n"
        u";comment~x~\"y\"\n"
        u"first~a~\"1\"\r"
        u"only~two\n"
        u"one field\n"
        u"\n"
        u"second~b~\"2\"~\"h\"\r\n"
        u"first~a~\"duplicate\"");
    ASSERT_EQ(resource->Strings().size(), 3u);
    EXPECT_EQ(resource->Strings()[0].FCaption, u"1");
    EXPECT_EQ(resource->Strings()[1].FCaption, u"2");
    EXPECT_EQ(resource->Strings()[2].FCaption, u"duplicate");
    EXPECT_EQ(resource->FLocale, 0);
}

TEST(Entries, ParseStringResourceNeedsThreeFields) {
    std::u16string text = u"a~b~";
    std::vector<std::u16string_view> fields;
    EXPECT_FALSE(ParseStringResource(fields, text).has_value());
    SplitFields(std::u16string_view(text).substr(0, 3), u'~', fields);
    EXPECT_FALSE(ParseStringResource(fields, text).has_value());
    fields.clear();
    SplitFields(text, u'~', fields);
    EXPECT_TRUE(ParseStringResource(fields, text).has_value());
}

// The table applied row by row, each row left to right without rescanning what it inserted.
std::u16string ReplacedRowByRow(std::u16string text) {
    for (const auto& row : ReplacePatternTable) ReplaceAll(text, row.Old, row.New);
    return text;
}

TEST(Entries, ReplacePatternsGiveTheResultOfTheRowsInTableOrder) {
    for (const std::u16string text : {u"<1310><13><10><9><<10>10>", u"<1<10>310>", u"<<13>>", u"<1310", u"<131310>>",
                                      u"<9><9><9>", u"<13<9>>", u"<1<13>0>", u"a<10b<10>", u"<", u"", u"plain"}) {
        std::u16string inPlace = text;
        ApplyReplacePatterns(inPlace);
        EXPECT_EQ(inPlace, ReplacedRowByRow(text)) << vx::test::CaseLabel(text);
    }
    std::u16string text = u"<1310><13><10><9><<10>10>";
    ApplyReplacePatterns(text);
    EXPECT_EQ(text, u"\r\n\r\n\t<\n10>");
}

TEST(Entries, ReadFromBytesDecodesFirst) {
    const auto resource = ReadL10NResource("\xFF\xFE" "<\0S\0P\0>\0~\0K\0~\0\"\0\xE9\0\"\0"s, DecodeWindows1252);
    ASSERT_EQ(resource->Strings().size(), 1u);
    EXPECT_EQ(resource->Strings()[0].FComponentName, u"K");
    EXPECT_EQ(resource->Strings()[0].FCaption, u"é");
}

// ---------------------------------------------------------------- finding an entry

TEST(FindStringResource, FirstExactCaseSensitiveMatch) {
    const auto resource = ParseL10NResource(
        u"NotesForm~Zoom~\"first\"~\"hint\"\n"
        u"NotesForm~Zoom~\"second\"\n"
        u"NotesForm ~Other~\"blank\"\n"
        u"notesform~Other~\"lower\"\n");
    std::u16string caption = u"unchanged", hint = u"unchanged";
    EXPECT_TRUE(resource->FindStringResource(u"NotesForm", u"Zoom", caption, hint));
    EXPECT_EQ(caption, u"first");
    EXPECT_EQ(hint, u"hint");

    caption = hint = u"unchanged";
    EXPECT_FALSE(resource->FindStringResource(u"NotesForm", u"Other", caption, hint));
    EXPECT_FALSE(resource->FindStringResource(u"NotesForm", u"zoom", caption, hint));
    EXPECT_EQ(caption, u"unchanged");
    EXPECT_EQ(hint, u"unchanged");
}

// ---------------------------------------------------------------- file names

struct FileNameCase {
    std::u16string name;
    std::optional<std::int32_t> locale;
};

void PrintTo(const FileNameCase& c, std::ostream* os) { *os << vx::test::CaseLabel(c.name); }

class FileNames : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(FileNames, BaseNameIsHexadecimalLocale) { EXPECT_EQ(LocaleFromFileName(GetParam().name), GetParam().locale); }

INSTANTIATE_TEST_SUITE_P(
    Names, FileNames,
    ::testing::Values(FileNameCase{u"409.lcl", 0x409}, FileNameCase{u"0409.lcl", 0x409}, FileNameCase{u"9.lcl", 9},
                      FileNameCase{u"7.LCL", 7}, FileNameCase{u"AbC.lcl", 0xABC}, FileNameCase{u"c0A.lcl", 0xC0A},
                      FileNameCase{u"00000000409.lcl", 0x409}, FileNameCase{u"7fffffff.lcl", 0x7FFFFFFF},
                      FileNameCase{u"FFFFFFFF.lcl", -1}, FileNameCase{u"80000000.lcl", INT32_MIN},
                      FileNameCase{u"100000000.lcl", std::nullopt}, FileNameCase{u"0.lcl", std::nullopt},
                      FileNameCase{u"000.lcl", std::nullopt}, FileNameCase{u"readme.lcl", std::nullopt},
                      FileNameCase{u"409.en.lcl", std::nullopt}, FileNameCase{u"0x409.lcl", std::nullopt},
                      FileNameCase{u".lcl", std::nullopt}, FileNameCase{u" 409.lcl", std::nullopt},
                      FileNameCase{u"+409.lcl", std::nullopt}, FileNameCase{u"-1.lcl", std::nullopt},
                      FileNameCase{u"4 09.lcl", std::nullopt}, FileNameCase{u"409g.lcl", std::nullopt}));

TEST(CatalogueFolder, AddsSeparatorUnlessPresent) {
    EXPECT_EQ(CatalogueFolderOf(u""), u"");
    EXPECT_EQ(CatalogueFolderOf(u"C:\\Program Files\\Vistaplex"), u"C:\\Program Files\\Vistaplex\\Messages");
    EXPECT_EQ(CatalogueFolderOf(u"C:\\Program Files\\Vistaplex\\"), u"C:\\Program Files\\Vistaplex\\Messages");
    EXPECT_EQ(CatalogueFolderOf(u"%ProgramFiles%\\V"), u"%ProgramFiles%\\V\\Messages");
}

// ---------------------------------------------------------------- choosing a catalogue

PL10NResource Catalogue(std::int32_t locale) {
    auto resource = std::make_unique<TL10NResource>();
    resource->FLocale = locale;
    return resource;
}

struct ChoiceCase {
    const char* name;
    std::vector<std::int32_t> loaded;  // in load order
    std::int32_t locale;
    int chosen;  // index into loaded, -1 for none
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class CatalogueChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(CatalogueChoice, ExactMatchElseLastOfPrimaryLanguage) {
    TL10NResources resources;
    for (auto locale : GetParam().loaded) resources.push_back(Catalogue(locale));
    const TL10NResource* expected = GetParam().chosen < 0 ? nullptr : resources[GetParam().chosen].get();
    EXPECT_EQ(FindL10NResource(resources, GetParam().locale), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CatalogueChoice,
    ::testing::Values(ChoiceCase{"FullIdentifierFirst", {0x409, 0x9}, 0x409, 0},
                      ChoiceCase{"PrimaryServesOtherSublanguage", {0x409, 0x9}, 0xC09, 1},
                      ChoiceCase{"ExactWinsEvenAfterCandidate", {0x9, 0x409}, 0x409, 1},
                      ChoiceCase{"FullIdentifierServesItselfAlone", {0x409}, 0x809, -1},
                      ChoiceCase{"SameNumberFirstLoadedWins", {0x409, 0x409}, 0x409, 0},
                      ChoiceCase{"SamePrimaryLastLoadedWins", {0x9, 0x9}, 0xC09, 1},
                      ChoiceCase{"GermanSublanguages", {0x7}, 0x807, 0},
                      ChoiceCase{"PrimaryAskedDirectly", {0x7}, 0x7, 0},
                      ChoiceCase{"OtherLanguage", {0x7, 0x407}, 0x40C, -1},
                      ChoiceCase{"NothingLoaded", {}, 0x409, -1},
                      ChoiceCase{"UpperBitsKeptForExactMatch", {0x7}, 0x10407, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogueChoice, EmptyFullCatalogueHidesFullPrimaryOne) {
    TL10NResources resources;
    resources.push_back(Catalogue(0x409));
    resources.push_back(ReadL10NResource("<SP>~1~\"English\"", DecodeWindows1252));
    resources.back()->FLocale = 0x9;
    std::u16string caption, hint;
    const TL10NResource* chosen = FindL10NResource(resources, 0x409);
    ASSERT_EQ(chosen, resources[0].get());
    EXPECT_FALSE(chosen->FindStringResource(u"<SP>", u"1", caption, hint));
}

TEST(ProcessCatalogues, LookupsUseTheLoadedListUntilItIsFreed) {
    L10NResources().push_back(Catalogue(0x407));
    EXPECT_EQ(FindL10NResource(0x407), L10NResources()[0].get());
    L10NResources().clear();
    EXPECT_EQ(FindL10NResource(0x407), nullptr);
}

}  // namespace
