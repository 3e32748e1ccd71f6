// The add-in's portable rules: session files read and written, rows, monitor spans, walls,
// titles, the state query's JSON and the ticker's text and geometry.
#include "addin/core/ExportTexts.h"
#include "addin/core/MonitorSpans.h"
#include "addin/core/Rows.h"
#include "addin/core/SessionFile.h"
#include "addin/core/StateJson.h"
#include "addin/core/TickerLayout.h"
#include "common/ScreenRect.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

using namespace vx::addin;

namespace {

TEST(AddInCore, ReadsSessionFilesAndReportsBadLines) {
    const SessionFile session = ParseSessionFile(
        u"\xFEFF# a saved session\r\n"
        u"show | decks\\Opening.pptx | 2 | 2\r\n"
        u"\r\n"
        u"CRAWL|news.txt|3\n"
        u"tiled|C:\\wall.pptx|3|1\n"
        u"show|x.pptx|0|1\n"
        u"movie|a|1|1\n"
        u"crawl|news.txt|1|2\n"
        u"show|later.pptx|1|1|7\n"
        u"show|later.pptx|1|1|0\n"
        u"tiled|wall.pptx|1|1|2");
    ASSERT_EQ(session.entries.size(), 4u);
    EXPECT_EQ(session.entries[0].kind, SessionEntryKind::Show);
    EXPECT_EQ(session.entries[0].file, u"decks\\Opening.pptx");
    EXPECT_EQ(session.entries[0].first, 2);
    EXPECT_EQ(session.entries[0].second, 2);
    EXPECT_EQ(session.entries[1].kind, SessionEntryKind::Ticker);
    EXPECT_EQ(session.entries[1].first, 3);
    EXPECT_EQ(session.entries[2].kind, SessionEntryKind::TiledWall);
    EXPECT_EQ(session.entries[0].startingSlide, 1);
    EXPECT_EQ(session.entries[3].startingSlide, 7);
    ASSERT_EQ(session.errors.size(), 5u);
    const char16_t* errors[] = {u"line 6: a file name and numbers of at least 1 are needed", u"line 7: unknown kind \"movie\"",
                                u"line 8: wrong number of fields", u"line 10: a file name and numbers of at least 1 are needed",
                                u"line 11: wrong number of fields"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(session.errors[i], errors[i]);
}

TEST(AddInCore, DecodesSessionFileBytesOrRefusesThemWhole) {
    using namespace std::string_literals;
    const struct {
        const char* what;
        std::string bytes;
        std::optional<std::u16string> text;
    } cases[] = {
        {"UTF-8", "show|caf\xC3\xA9.pptx|1|1", u"show|caf\u00E9.pptx|1|1"},
        {"UTF-8 with its mark", "\xEF\xBB\xBFshow|a.pptx|1|1", u"\xFEFFshow|a.pptx|1|1"},
        {"UTF-8 holding U+FFFD itself", "show|\xEF\xBF\xBD.pptx|1|1", u"show|\xFFFD.pptx|1|1"},
        {"UTF-16 LE", "\xFF\xFEs\0|\0\xE9\0"s, u"s|\u00E9"},
        {"nothing", "", u""},
        {"a code page 1252 byte", "show|caf\xE9.pptx|1|1", std::nullopt},
        {"UTF-8 cut short", "show|caf\xC3", std::nullopt},
        {"an overlong form", "show|\xC0\xAF|1|1", std::nullopt},
        {"UTF-16 LE of an odd length", "\xFF\xFEs\0|"s, std::nullopt},
        {"UTF-16 BE", "\xFE\xFF\0s\0|"s, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeSessionFile(c.bytes), c.text) << c.what;
}

TEST(AddInCore, ResolvesSessionEntriesBesideTheSessionFile) {
    EXPECT_EQ(ResolveBesideFile(u"C:\\shows\\party.vxs", u"a.pptx"), u"C:\\shows\\a.pptx");
    EXPECT_EQ(ResolveBesideFile(u"C:\\shows\\party.vxs", u"D:\\b.pptx"), u"D:\\b.pptx");
    EXPECT_EQ(ResolveBesideFile(u"C:\\shows\\party.vxs", u"\\\\server\\c.pptx"), u"\\\\server\\c.pptx");
    EXPECT_EQ(ResolveBesideFile(u"party.vxs", u"a.pptx"), u"a.pptx");
}

TEST(AddInCore, MapsRowsToShows) {
    EXPECT_EQ(RowsForNumber(0, 3), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(RowsForNumber(2, 3), (std::vector<std::size_t>{1}));
    EXPECT_TRUE(RowsForNumber(4, 3).empty());
    EXPECT_TRUE(RowsForNumber(-1, 3).empty());
    EXPECT_TRUE(RowsForNumber(1, 0).empty());
}

TEST(AddInCore, SpansMonitorsWithinTheAvailableOnes) {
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

TEST(AddInCore, TakesTheTitleFromTheFileName) {
    EXPECT_EQ(PresentationTitle(u"C:\\decks\\Quarterly Review.pptx"), u"Quarterly Review");
    EXPECT_EQ(PresentationTitle(u"show.ppt"), u"show");
    EXPECT_EQ(PresentationTitle(u"a.b\\noext"), u"noext");
    EXPECT_EQ(PresentationTitle(u".hidden"), u".hidden");
}

TEST(AddInCore, WritesSessionFilesThatReadBackAsTheSameEntries) {
    const std::vector<SessionEntry> entries = {{SessionEntryKind::Show, u"C:\\decks\\Opening.pptx", 2, 2},
                                               {SessionEntryKind::Show, u"later.pptx", 1, 1, 12},
                                               {SessionEntryKind::TiledWall, u"wall \u00e9.pptx", 3, 1},
                                               {SessionEntryKind::Ticker, u"news.ppt", 3, 1}};
    const std::u16string text = FormatSessionFile(entries);
    EXPECT_NE(text.find(u"show|C:\\decks\\Opening.pptx|2|2\r\n"), std::u16string::npos) << "slide 1 is not written";
    EXPECT_NE(text.find(u"show|later.pptx|1|1|12\r\n"), std::u16string::npos);
    const SessionFile read = ParseSessionFile(text);
    EXPECT_TRUE(read.errors.empty());
    EXPECT_EQ(read.entries, entries);
}

TEST(AddInCore, LeavesOutEntriesASessionFileCannotHold) {
    const std::vector<SessionEntry> entries = {{SessionEntryKind::Show, u"a|b.pptx", 1, 1},
                                               {SessionEntryKind::Show, u"line\r\nbreak.pptx", 1, 1},
                                               {SessionEntryKind::Show, u" padded.pptx", 1, 1},
                                               {SessionEntryKind::Show, u"zero.pptx", 0, 1},
                                               {SessionEntryKind::Show, u"kept.pptx", 1, 2}};
    const SessionFile read = ParseSessionFile(FormatSessionFile(entries));
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].file, u"kept.pptx");
}

TEST(AddInCore, SpansAWallOfColumnsTimesRows) {
    const struct {
        std::int32_t columns, rows, available, first, last;
    } cases[] = {{3, 1, 3, 1, 3}, {2, 2, 3, 1, 3}, {1, 1, 3, 1, 1}, {0, 0, 3, 1, 1}, {65536, 65536, 3, 1, 3}};
    for (const auto& c : cases) {
        const MonitorSpan span = SpanWall(c.columns, c.rows, c.available);
        EXPECT_EQ(span.first, c.first);
        EXPECT_EQ(span.last, c.last) << c.columns << "x" << c.rows;
    }
}

TEST(AddInCore, BoundsMonitorsInOneRectangle) {
    const vx::ScreenRect monitors[]{{0, 0, 1024, 768}, {1024, 0, 1280, 1024}, {-800, 100, 800, 600}};
    EXPECT_EQ(vx::BoundingRect(monitors), (vx::ScreenRect{-800, 0, 3104, 1024}));
    EXPECT_EQ(vx::BoundingRect({}), vx::ScreenRect{});
}

TEST(AddInCore, ReadsViewStatesAsModes) {
    const struct {
        std::int32_t state;
        std::u16string_view mode;
    } cases[] = {{1, u"running"}, {2, u"paused"}, {3, u"black"}, {4, u"white"}, {5, u"ended"}, {0, u"running"}, {9, u"running"}};
    for (const auto& c : cases) EXPECT_EQ(ShowModeName(ModeOfViewState(c.state)), c.mode) << c.state;
}

TEST(AddInCore, WritesTheStateQueryAsJson) {
    SessionState state;
    state.open = true;
    state.rows.push_back({1, false, u"Opening \"Q3\"", u"C:\\decks\\Opening.pptx", 3, 10, ShowMode::Black,
                          {{1, 0x1A2B}, {2, 0x30}}});
    state.rows.push_back({2, true, u"Wall", u"wall.pptx", 0, 10, ShowMode::Ended, {{1, 0xFFFFFFFFFFFFFFFFull}}});
    state.tickers.push_back({u"news\n.ppt", 3, 0x44});
    EXPECT_EQ(ShowStatesJson(state),
              u"{\"session\":\"open\",\"rows\":["
              u"{\"row\":1,\"kind\":\"show\",\"title\":\"Opening \\\"Q3\\\"\",\"file\":\"C:\\\\decks\\\\Opening.pptx\","
              u"\"slide\":3,\"slides\":10,\"mode\":\"black\",\"windows\":[{\"monitor\":1,\"hwnd\":\"0x1A2B\"},"
              u"{\"monitor\":2,\"hwnd\":\"0x30\"}]},"
              u"{\"row\":2,\"kind\":\"tiledwall\",\"title\":\"Wall\",\"file\":\"wall.pptx\",\"slide\":0,\"slides\":10,"
              u"\"mode\":\"ended\",\"windows\":[{\"monitor\":1,\"hwnd\":\"0xFFFFFFFFFFFFFFFF\"}]}],"
              u"\"tickers\":[{\"file\":\"news\\n.ppt\",\"monitor\":3,\"hwnd\":\"0x44\"}]}");
    EXPECT_EQ(ShowStatesJson(SessionState{}), u"{\"session\":\"closed\",\"rows\":[],\"tickers\":[]}");
    EXPECT_EQ(JsonString(u"a\x01" u"b"), u"\"a\\u0001b\"");
}

TEST(AddInCore, JoinsTheSlidesTextsIntoTheTickersLine) {
    EXPECT_EQ(TickerText({u"Title", u"First\rSecond\v\r\n  \rThird\tpart"}),
              u"Title   \u25C6   First   \u25C6   Second   \u25C6   Third part");
    EXPECT_EQ(TickerText({u"", u" \r "}), u"");
}

TEST(AddInCore, ScrollsTheTickerFromTheRightEdgeAndStartsOver) {
    EXPECT_EQ(TickerTextLeft(0, 120, 1000, 500), 1000);
    EXPECT_EQ(TickerTextLeft(1000, 120, 1000, 500), 880);
    EXPECT_EQ(TickerTextLeft(12500, 120, 1000, 500), 1000);  // 1500 pixels: the text has left, it starts over
    EXPECT_EQ(TickerTextLeft(-5, 120, 1000, 500), 1000);
    EXPECT_EQ(TickerBandHeight(1080), 108);
    EXPECT_EQ(TickerBandHeight(300), 48);
    EXPECT_EQ(TickerFontPixels(24, 108), 32);
    EXPECT_EQ(TickerFontPixels(200, 108), 86);  // fitted into the band
    EXPECT_EQ(TickerFontPixels(-1, 108), 37);   // no size: the default
}

// The version export's rule: the whole text and its NUL, or nothing at all when it does not fit.
TEST(AddInCore, CopiesTheWholeTextWithItsNulOrLeavesTheBufferUntouched) {
    const struct {
        std::int32_t capacity;
        std::int32_t result;
        std::u16string buffer;  // after the call; it holds "#####" before
    } cases[] = {
        {6, 5, std::u16string(u"1.2.3\0", 6)},
        {9, 5, std::u16string(u"1.2.3\0\x23\x23\x23", 9)},
        {5, 0, u"#####"},  // no room for the NUL
        {1, 0, u"#####"},
        {0, 0, u"#####"},
        {-3, 0, u"#####"},
    };
    for (const auto& c : cases) {
        std::u16string buffer(9, u'#');
        EXPECT_EQ(CopyWholeText(u"1.2.3", buffer.data(), c.capacity), c.result) << c.capacity;
        EXPECT_EQ(buffer.substr(0, c.buffer.size()), c.buffer) << c.capacity;
        EXPECT_EQ(buffer.substr(c.buffer.size()), std::u16string(9 - c.buffer.size(), u'#')) << c.capacity;
    }
    EXPECT_EQ(CopyWholeText(u"1.2.3", nullptr, 10), 0);
}

// The package's loader compares its generated PACKAGE_VERSION with what the core's version export
// gives (AddInVersion through CopyWholeText): both come from the project's one version number.
TEST(AddInCore, LoadersPackageVersionIsTheVersionTheCoreReports) {
    std::ifstream file(VX_ADDIN_LOADER_MODULE, std::ios::binary);
    ASSERT_TRUE(file) << VX_ADDIN_LOADER_MODULE;
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    std::smatch match;
    ASSERT_TRUE(std::regex_search(source, match, std::regex("\r\nPrivate Const PACKAGE_VERSION As String = \"([^\"]*)\"\r\n")));
    const std::string generated = match[1];
    EXPECT_EQ(generated.find('@'), std::string::npos) << "the version was not written in";
    char16_t buffer[32] = {};
    const std::int32_t length = CopyWholeText(AddInVersion(), buffer, 32);
    EXPECT_EQ(std::u16string(buffer, static_cast<std::size_t>(length)), std::u16string(generated.begin(), generated.end()));
    // The loader's own reading of the export: the buffer it passes holds every version text.
    std::smatch capacity;
    ASSERT_TRUE(std::regex_search(source, capacity, std::regex("buffer = String\\$\\((\\d+), vbNullChar\\)\r\n    On Error Resume Next\r\n    length = CoreVistaplexAddInVersion")));
    EXPECT_GT(std::stoi(capacity[1]), length);
}

}  // namespace
