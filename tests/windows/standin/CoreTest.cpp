// The stand-in host's portable rules: journal quoting, scodes, slide navigation and what a
// presentation file shows (its package choice is held with the programs' in one table).
#include "standin/StandInCore.h"

#include <gtest/gtest.h>

using namespace vx::standin;

namespace {

TEST(StandInCore, QuotesJournalTextsWithEscapes) {
    EXPECT_EQ(QuoteJournalText(u"plain"), u"\"plain\"");
    EXPECT_EQ(QuoteJournalText(u"a\"b\\c\r\n\td"), u"\"a\\\"b\\\\c\\r\\n\\td\"");
    EXPECT_EQ(QuoteJournalText(u""), u"\"\"");
}

TEST(StandInCore, SplitsMacroTextsAtTheFirstBang) {
    auto reference = SplitMacroText(u"Vistaplex.ppam!GotoNextSlide");
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->package, u"Vistaplex.ppam");
    EXPECT_EQ(reference->macro, u"GotoNextSlide");
    EXPECT_FALSE(SplitMacroText(u"GotoNextSlide"));
    EXPECT_TRUE(vx::EqualsIgnoringAsciiCase(u"VISTAPLEX.PPAM", u"Vistaplex.ppam"));
    EXPECT_FALSE(vx::EqualsIgnoringAsciiCase(u"Vistaplex.ppa", u"Vistaplex.ppam"));
}

TEST(StandInCore, ParsesScodes) {
    EXPECT_EQ(ParseScode(u"0x80048240"), static_cast<std::int32_t>(0x80048240u));
    EXPECT_EQ(ParseScode(u" 0X80004005 "), static_cast<std::int32_t>(0x80004005u));
    EXPECT_EQ(ParseScode(u"-2147467259"), static_cast<std::int32_t>(0x80004005u));
    EXPECT_FALSE(ParseScode(u"0x123456789"));
    EXPECT_FALSE(ParseScode(u"0xZZ"));
    EXPECT_FALSE(ParseScode(u""));
}

TEST(StandInCore, NavigatesSlidesAndRemembersTheLastViewed) {
    SlideNavigator slides(1, 10);
    EXPECT_EQ(slides.Slide(), 1);
    slides.GotoLastViewed();  // nothing viewed before
    EXPECT_EQ(slides.Slide(), 1);
    slides.Previous();  // already at the first
    EXPECT_EQ(slides.Slide(), 1);
    slides.Next();
    slides.Next();
    EXPECT_EQ(slides.Slide(), 3);
    slides.Last();
    EXPECT_EQ(slides.Slide(), 10);
    slides.Next();  // already at the last
    EXPECT_EQ(slides.Slide(), 10);
    slides.GotoLastViewed();
    EXPECT_EQ(slides.Slide(), 3);
    slides.GotoLastViewed();
    EXPECT_EQ(slides.Slide(), 10);
    EXPECT_TRUE(slides.GotoIndex(7));
    EXPECT_EQ(slides.Slide(), 7);
    EXPECT_FALSE(slides.GotoIndex(11));
    EXPECT_FALSE(slides.GotoIndex(0));
    EXPECT_EQ(slides.Slide(), 7);
    slides.First();
    EXPECT_EQ(slides.Slide(), 1);
}

TEST(StandInCore, AShowRunsFromItsStartingToItsEndingSlide) {
    SlideNavigator slides(3, 6);
    EXPECT_EQ(slides.Slide(), 3);
    slides.Previous();
    EXPECT_EQ(slides.Slide(), 3);
    slides.Last();
    EXPECT_EQ(slides.Slide(), 6);
    EXPECT_FALSE(slides.GotoIndex(2));
    EXPECT_FALSE(slides.GotoIndex(7));
    slides.First();
    EXPECT_EQ(slides.Slide(), 3);
}

TEST(StandInCore, ReadsAPresentationsFirstSlideFromItsText) {
    const PresentationContent plain = ReadPresentationContent(u"C:\\decks\\deck.pptx", std::nullopt);
    EXPECT_EQ(plain.title, u"deck");
    EXPECT_TRUE(plain.body.empty());
    EXPECT_EQ(plain.fontName, u"Arial");

    const PresentationContent layout = ReadPresentationContent(
        u"news.ppt", std::u16string(u"\xFEFF# a comment\r\n#font Courier New\r\n#size 40\r\n#bold 0\r\n#color FF0000\r\n"
                                    u"#background 00ff80\r\nFirst line\r\n\r\n  Second line  \n#size x"));
    EXPECT_EQ(layout.title, u"news");
    EXPECT_EQ(layout.body, u"First line\rSecond line");
    EXPECT_EQ(layout.fontName, u"Courier New");
    EXPECT_EQ(layout.fontSize, 40);
    EXPECT_FALSE(layout.bold);
    EXPECT_EQ(layout.textColour, 0x000000FFu);        // red as COLORREF
    EXPECT_EQ(layout.backgroundColour, 0x0080FF00u);  // 00ff80 as COLORREF
}

}  // namespace
