// Message lookup over the process's catalogues: keys of message numbers, default texts,
// empty captions, the locale rules and the two placeholders.
#include "l10n/Localizer.h"
#include "l10n/Messages.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace vx::l10n;

namespace {

class MessageLookup : public ::testing::Test {
protected:
    void Load(std::int32_t locale, const char* catalogue) {
        auto resource = ReadL10NResource(catalogue, vx::test::DecodeWindows1252);
        resource->FLocale = locale;
        L10NResources().push_back(std::move(resource));
    }
    void TearDown() override { L10NResources().clear(); }
};

TEST(MessageKey, IsTheDecimalText) {
    EXPECT_EQ(MessageKey(7), u"7");
    EXPECT_EQ(MessageKey(12), u"12");
    EXPECT_EQ(MessageKey(100), u"100");
    EXPECT_EQ(MessageKey(0), u"0");
    EXPECT_EQ(MessageKey(-1), u"-1");
    EXPECT_EQ(MessageKey(INT_MAX), u"2147483647");
    EXPECT_EQ(MessageKey(INT_MIN), u"-2147483648");
}

TEST_F(MessageLookup, WithoutCataloguesTheDefaultHasItsEscapesReplaced) {
    EXPECT_EQ(GetLocaleCaption(0x409, u"1", u"One<1310>Two<9>"), u"One\r\nTwo\t");
}

TEST_F(MessageLookup, CatalogueTextReplacesTheDefault) {
    Load(0x407, "<SP>~FileNotFound~\"Datei <13>fehlt\"\n<SP>~12~\"\"\n<SP>~-1~\"minus eins\"\nForm~13~\"not a message\"");
    EXPECT_EQ(GetLocaleCaption(0x407, u"FileNotFound", u"File missing"), u"Datei \rfehlt");
    EXPECT_EQ(GetLocaleCaption(0x407, u"12", u"Twelve"), u"") << "an empty caption replaces the default";
    EXPECT_EQ(GetLocaleCaption(0x407, MessageKey(-1), u"Minus one"), u"minus eins");
    EXPECT_EQ(GetLocaleCaption(0x407, u"13", u"Thirteen"), u"Thirteen") << "only <SP> entries are messages";
    EXPECT_EQ(GetLocaleCaption(0x407, u"filenotfound", u"File missing"), u"File missing");
    EXPECT_EQ(GetLocaleCaption(0x409, u"FileNotFound", u"File missing"), u"File missing");
}

TEST_F(MessageLookup, OnlyTheChosenCatalogueIsConsulted) {
    Load(0x7, "<SP>~A~\"Primaer A\"\n<SP>~B~\"Primaer B\"");
    Load(0x407, "<SP>~A~\"Deutschland A\"");
    EXPECT_EQ(GetLocaleCaption(0x407, u"A", u"Default A"), u"Deutschland A");
    EXPECT_EQ(GetLocaleCaption(0x407, u"B", u"Default B"), u"Default B") << "no fallback to 7";
    EXPECT_EQ(GetLocaleCaption(0x807, u"B", u"Default B"), u"Primaer B");
}

TEST_F(MessageLookup, AfterFreeingEveryTextIsItsDefault) {
    Load(0x409, "<SP>~1~\"Loaded\"");
    EXPECT_EQ(GetLocaleCaption(0x409, u"1", u"Default"), u"Loaded");
    L10NResources().clear();
    EXPECT_EQ(GetLocaleCaption(0x409, u"1", u"Default"), u"Default");
}

struct FormatCase {
    const char* name;
    std::u16string text, arg1, arg2, result;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class Placeholders : public MessageLookup, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(Placeholders, FirstThenSecondReplaced) {
    const auto& c = GetParam();
    EXPECT_EQ(FormatLocaleCaption(0x409, u"1", c.text, c.arg1, c.arg2), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placeholders,
    ::testing::Values(FormatCase{"Both", u"%s1% and %s2%", u"A", u"B", u"A and B"},
                      FormatCase{"Repeated", u"%s1%%s1%-%s2%%s2%", u"a", u"b", u"aa-bb"},
                      FormatCase{"FirstArgumentBringsSecond", u"[%s1%] %s2%", u"%s2%", u"x", u"[x] x"},
                      FormatCase{"SecondArgumentKeepsFirst", u"%s2%", u"a", u"%s1%", u"%s1%"},
                      FormatCase{"ArgumentNotRescanned", u"%s1%", u"%s1%%s1%", u"", u"%s1%%s1%"},
                      FormatCase{"ArgumentEscapesStayLiteral", u"<%s1%>", u"<13>", u"", u"<<13>>"},
                      FormatCase{"CapitalSIsNoPlaceholder", u"%S1% %s3% %s1", u"a", u"b", u"%S1% %s3% %s1"},
                      FormatCase{"EmptySecondRemovesIt", u"Value %s1%%s2%.", u"7", u"", u"Value 7."},
                      FormatCase{"NoPlaceholder", u"Plain<10>text", u"a", u"b", u"Plain\ntext"},
                      FormatCase{"PlaceholderBuiltByEscape", u"%s<9>1%", u"a", u"b", u"%s\t1%"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageLookup, PlaceholdersAreFilledInCatalogueTexts) {
    Load(0x40C, "<SP>~FileNotFound~\"Fichier \"%s1%\" introuvable (%s2%)\"");
    EXPECT_EQ(FormatLocaleCaption(0x40C, u"FileNotFound", u"File %s1% not found", u"a.pptx", u"2"),
              u"Fichier \"a.pptx\" introuvable (2)");
}

// ---- showing a box ------------------------------------------------------------------------

// Each row: what the box reports on each try (0: it could not be created), the button expected,
// and how many tries and pauses that takes.
struct BoxTries {
    std::vector<int> reports;
    int button;
    int tries;
};

class ShowUntilShownTest : public ::testing::TestWithParam<BoxTries> {};

TEST_P(ShowUntilShownTest, TriesAgainOnlyWhileNoBoxCouldBeShown) {
    int tries = 0, pauses = 0;
    const int button = ShowUntilShown([&] { return GetParam().reports.at(static_cast<std::size_t>(tries++)); },
                                      [&] { ++pauses; });
    EXPECT_EQ(button, GetParam().button);
    EXPECT_EQ(tries, GetParam().tries);
    EXPECT_EQ(pauses, GetParam().tries - 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ShowUntilShownTest,
                         ::testing::Values(BoxTries{{1}, 1, 1},           // shown and closed with OK
                                           BoxTries{{2, 1}, 2, 1},        // closed with Cancel: no second box
                                           BoxTries{{0, 1}, 1, 2},        // failed once, then shown
                                           BoxTries{{0, 0, 1}, 1, 3},     // shown on the last try
                                           BoxTries{{0, 0, 0, 1}, 0, 3}));  // never shown: gives up after 3

}  // namespace
