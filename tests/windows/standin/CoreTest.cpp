// The stand-in host's portable rules: journal quoting, package choice, session files, slide
// navigation, rows and monitor spans.
#include "standin/StandInCore.h"

#include <gtest/gtest.h>

using namespace vx::standin;

namespace {

TEST(StandInCore, QuotesJournalTextsWithEscapes) {
    EXPECT_EQ(QuoteJournalText(u"plain"), u"\"plain\"");
    EXPECT_EQ(QuoteJournalText(u"a\"b\\c\r\n\td"), u"\"a\\\"b\\\\c\\r\\n\\td\"");
    EXPECT_EQ(QuoteJournalText(u""), u"\"\"");
}

TEST(StandInCore, ChoosesThePackageByOrdinalVersionComparison) {
    const struct {
        const char16_t* version;
        const char16_t* package;
    } cases[] = {{u"12.0", u"Vistaplex.ppam"}, {u"14.0", u"Vistaplex.ppam"}, {u"16.0", u"Vistaplex.ppam"},
                 {u"11.0", u"Vistaplex.ppa"},  {u"10.0", u"Vistaplex.ppa"},  {u"9.0", u"Vistaplex.ppam"},
                 {u"", u"Vistaplex.ppa"},      {u"12", u"Vistaplex.ppa"}};
    for (const auto& c : cases) EXPECT_EQ(PackageFileForVersion(c.version), c.package);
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

TEST(StandInCore, ReadsSessionFilesAndReportsBadLines) {
    const SessionFile session = ParseSessionFile(
        u"\xFEFF# a saved session\r\n"
        u"show | decks\\Opening.pptx | 2 | 2\r\n"
        u"\r\n"
        u"CRAWL|news.txt|3\n"
        u"tiled|C:\\wall.pptx|3|1\n"
        u"show|x.pptx|0|1\n"
        u"movie|a|1|1\n"
        u"crawl|news.txt|1|2");
    ASSERT_EQ(session.entries.size(), 3u);
    EXPECT_EQ(session.entries[0].kind, SessionEntryKind::Show);
    EXPECT_EQ(session.entries[0].file, u"decks\\Opening.pptx");
    EXPECT_EQ(session.entries[0].first, 2);
    EXPECT_EQ(session.entries[0].second, 2);
    EXPECT_EQ(session.entries[1].kind, SessionEntryKind::Ticker);
    EXPECT_EQ(session.entries[1].first, 3);
    EXPECT_EQ(session.entries[2].kind, SessionEntryKind::TiledWall);
    ASSERT_EQ(session.errors.size(), 3u);
    EXPECT_EQ(session.errors[0].substr(0, 7), u"line 6:");
    EXPECT_EQ(session.errors[1].substr(0, 7), u"line 7:");
    EXPECT_EQ(session.errors[2].substr(0, 7), u"line 8:");
}

TEST(StandInCore, ResolvesSessionEntriesBesideTheSessionFile) {
    EXPECT_EQ(ResolveBesideFile(u"C:\\shows\\party.vxs", u"a.pptx"), u"C:\\shows\\a.pptx");
    EXPECT_EQ(ResolveBesideFile(u"C:\\shows\\party.vxs", u"D:\\b.pptx"), u"D:\\b.pptx");
    EXPECT_EQ(ResolveBesideFile(u"C:\\shows\\party.vxs", u"\\\\server\\c.pptx"), u"\\\\server\\c.pptx");
    EXPECT_EQ(ResolveBesideFile(u"party.vxs", u"a.pptx"), u"a.pptx");
}

TEST(StandInCore, NavigatesSlidesAndRemembersTheLastViewed) {
    SlideNavigator slides(10);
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

TEST(StandInCore, MapsRowsToShows) {
    EXPECT_EQ(ShowsForRow(0, 3), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(ShowsForRow(2, 3), (std::vector<std::size_t>{1}));
    EXPECT_TRUE(ShowsForRow(4, 3).empty());
    EXPECT_TRUE(ShowsForRow(-1, 3).empty());
    EXPECT_TRUE(ShowsForRow(1, 0).empty());
}

TEST(StandInCore, SpansMonitorsWithinTheAvailableOnes) {
    const struct {
        std::int32_t from, count, available, first, last;
    } cases[] = {{1, 1, 3, 1, 1}, {2, 2, 3, 2, 3}, {2, 5, 3, 2, 3}, {5, 1, 3, 3, 3},
                 {0, 2, 3, 1, 2}, {1, 0, 3, 1, 1}, {1, 2147483647, 3, 1, 3}};
    for (const auto& c : cases) {
        const MonitorSpan span = SpanMonitors(c.from, c.count, c.available);
        EXPECT_EQ(span.first, c.first) << c.from << " " << c.count;
        EXPECT_EQ(span.last, c.last) << c.from << " " << c.count;
    }
    const MonitorSpan none = SpanMonitors(1, 1, 0);
    EXPECT_LT(none.last, none.first);
}

TEST(StandInCore, TakesTheTitleFromTheFileName) {
    EXPECT_EQ(PresentationTitle(u"C:\\decks\\Quarterly Review.pptx"), u"Quarterly Review");
    EXPECT_EQ(PresentationTitle(u"show.ppt"), u"show");
    EXPECT_EQ(PresentationTitle(u"a.b\\noext"), u"noext");
    EXPECT_EQ(PresentationTitle(u".hidden"), u".hidden");
}

}  // namespace
