// What the launch dialogs make of the user's typing: the choices, or the first problem with the
// field to correct and the message's values.
#include "addin/dialogs/core/LaunchChoices.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace vx::addin::dialogs;

namespace {

// Three monitors, numbered as the engine's table numbers them.
const std::vector<MonitorBounds> kMonitors{{1, {0, 0, 1280, 1024}}, {2, {-1024, 0, 1024, 768}}, {3, {1280, 0, 800, 600}}};

const std::set<std::u16string> kFiles{u"C:\\talks\\a.pptx", u"C:\\talks\\b.ppt"};
const FileExists kExists = [](const std::u16string& path) { return kFiles.count(path) > 0; };

Problem ProblemAt(std::size_t line, Field field, std::u16string_view key, std::u16string v1 = {},
                  std::u16string v2 = {}) {
    return Problem{line, field, &MessageOf(key), std::move(v1), std::move(v2)};
}

TEST(WholeNumbers, AreDecimalWithBlanksAroundAndNothingElse) {
    EXPECT_EQ(ParseWholeNumber(u"3"), 3);
    EXPECT_EQ(ParseWholeNumber(u"  12 "), 12);
    EXPECT_EQ(ParseWholeNumber(u"-4"), -4);
    EXPECT_EQ(ParseWholeNumber(u"+2"), 2);
    EXPECT_EQ(ParseWholeNumber(u"2147483647"), 2147483647);
    for (std::u16string_view bad : {u"", u" ", u"x", u"1.5", u"0x10", u"$10", u"1 2", u"2147483648", u"3a"})
        EXPECT_FALSE(ParseWholeNumber(bad)) << std::string(bad.begin(), bad.end());
}

TEST(ShowLines, GiveOneChoicePerLine) {
    const std::vector<ShowLineText> lines{{u"C:\\talks\\a.pptx", u"1", u"1", u"1"},
                                          {u" \"C:\\talks\\b.ppt\" ", u"2", u"2", u"5"}};
    const auto checked = CheckShowLines(lines, kMonitors, kExists);
    ASSERT_TRUE(std::holds_alternative<std::vector<ShowChoice>>(checked));
    EXPECT_EQ(std::get<std::vector<ShowChoice>>(checked),
              (std::vector<ShowChoice>{{u"C:\\talks\\a.pptx", 1, 1, 1}, {u"C:\\talks\\b.ppt", 2, 2, 5}}));
}

struct LineCase {
    const char* name;
    std::vector<ShowLineText> lines;
    Problem expected;
};

class ShowLineProblems : public testing::TestWithParam<LineCase> {};

TEST_P(ShowLineProblems, NameTheFieldAndTheMessage) {
    const auto checked = CheckShowLines(GetParam().lines, kMonitors, kExists);
    ASSERT_TRUE(std::holds_alternative<Problem>(checked));
    EXPECT_EQ(std::get<Problem>(checked), GetParam().expected);
}

const ShowLineText kGood{u"C:\\talks\\a.pptx", u"1", u"1", u"1"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowLineProblems,
    testing::Values(
        LineCase{"NoPresentation", {{u"  ", u"1", u"1", u"1"}},
                 ProblemAt(0, Field::Presentation, u"DialogPresentationMissing")},
        LineCase{"OnlyQuotes", {{u"\"\"", u"1", u"1", u"1"}},
                 ProblemAt(0, Field::Presentation, u"DialogPresentationMissing")},
        LineCase{"MissingFile", {kGood, {u"C:\\talks\\gone.pptx", u"2", u"1", u"1"}},
                 ProblemAt(1, Field::Presentation, u"DialogPresentationNotFound", u"C:\\talks\\gone.pptx")},
        LineCase{"MonitorThatDoesNotExist", {{u"C:\\talks\\a.pptx", u"4", u"1", u"1"}},
                 ProblemAt(0, Field::FromMonitor, u"DialogNoSuchMonitor", u"4", u"3")},
        LineCase{"MonitorZero", {{u"C:\\talks\\a.pptx", u"0", u"1", u"1"}},
                 ProblemAt(0, Field::FromMonitor, u"DialogNoSuchMonitor", u"0", u"3")},
        LineCase{"MonitorNotANumber", {{u"C:\\talks\\a.pptx", u"two", u"1", u"1"}},
                 ProblemAt(0, Field::FromMonitor, u"DialogNotAWholeNumber", u"two")},
        LineCase{"NoMonitors", {{u"C:\\talks\\a.pptx", u"1", u"0", u"1"}},
                 ProblemAt(0, Field::MonitorCount, u"DialogAtLeastOne")},
        LineCase{"SpanPastTheLastMonitor", {{u"C:\\talks\\a.pptx", u"2", u"3", u"1"}},
                 ProblemAt(0, Field::MonitorCount, u"DialogTooManyMonitors", u"2", u"2")},
        LineCase{"HugeSpanDoesNotWrap", {{u"C:\\talks\\a.pptx", u"3", u"2147483647", u"1"}},
                 ProblemAt(0, Field::MonitorCount, u"DialogTooManyMonitors", u"3", u"1")},
        LineCase{"SlideZero", {{u"C:\\talks\\a.pptx", u"1", u"1", u"0"}},
                 ProblemAt(0, Field::StartingSlide, u"DialogAtLeastOne")},
        LineCase{"SlideNotANumber", {{u"C:\\talks\\a.pptx", u"1", u"1", u"1.5"}},
                 ProblemAt(0, Field::StartingSlide, u"DialogNotAWholeNumber", u"1.5")},
        LineCase{"FirstProblemInLineOrder", {{u"", u"9", u"1", u"1"}, {u"C:\\talks\\b.ppt", u"9", u"1", u"1"}},
                 ProblemAt(0, Field::Presentation, u"DialogPresentationMissing")},
        LineCase{"TwoShowsOnOneMonitor", {{u"C:\\talks\\a.pptx", u"1", u"2", u"1"}, {u"C:\\talks\\b.ppt", u"2", u"1", u"1"}},
                 ProblemAt(1, Field::FromMonitor, u"DialogMonitorShared", u"1", u"2")}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(TiledWall, FitsTheMonitorsThereAre) {
    const auto checked = CheckTiledWall(u"C:\\talks\\a.pptx", u"3", u"1", kMonitors, kExists);
    ASSERT_TRUE(std::holds_alternative<TiledWallChoice>(checked));
    EXPECT_EQ(std::get<TiledWallChoice>(checked), (TiledWallChoice{u"C:\\talks\\a.pptx", 3, 1}));

    EXPECT_EQ(std::get<Problem>(CheckTiledWall(u"C:\\talks\\a.pptx", u"2", u"2", kMonitors, kExists)),
              ProblemAt(0, Field::Rows, u"DialogWallTooLarge", u"4", u"3"));
    EXPECT_EQ(std::get<Problem>(CheckTiledWall(u"C:\\talks\\a.pptx", u"65536", u"65536", kMonitors, kExists)),
              ProblemAt(0, Field::Rows, u"DialogWallTooLarge", u"4294967296", u"3"));
    EXPECT_EQ(std::get<Problem>(CheckTiledWall(u"C:\\talks\\a.pptx", u"0", u"1", kMonitors, kExists)),
              ProblemAt(0, Field::Columns, u"DialogAtLeastOne"));
    EXPECT_EQ(std::get<Problem>(CheckTiledWall(u"C:\\talks\\a.pptx", u"1", u"x", kMonitors, kExists)),
              ProblemAt(0, Field::Rows, u"DialogNotAWholeNumber", u"x"));
    EXPECT_EQ(std::get<Problem>(CheckTiledWall(u"C:\\talks\\z.pptx", u"1", u"1", kMonitors, kExists)),
              ProblemAt(0, Field::Presentation, u"DialogPresentationNotFound", u"C:\\talks\\z.pptx"));
}

TEST(Ticker, NeedsAMonitorThatExists) {
    const auto checked = CheckTicker(u"C:\\talks\\b.ppt", u"3", kMonitors, kExists);
    ASSERT_TRUE(std::holds_alternative<TickerChoice>(checked));
    EXPECT_EQ(std::get<TickerChoice>(checked), (TickerChoice{u"C:\\talks\\b.ppt", 3}));
    EXPECT_EQ(std::get<Problem>(CheckTicker(u"C:\\talks\\b.ppt", u"-1", kMonitors, kExists)),
              ProblemAt(0, Field::Monitor, u"DialogNoSuchMonitor", u"-1", u"3"));
    EXPECT_EQ(std::get<Problem>(CheckTicker(u"", u"1", kMonitors, kExists)),
              ProblemAt(0, Field::Presentation, u"DialogPresentationMissing"));
}

TEST(ShowLines, WithoutAFileTestNoFileCounts) {
    const std::vector<ShowLineText> lines{kGood};
    EXPECT_EQ(std::get<Problem>(CheckShowLines(lines, kMonitors, FileExists{})),
              ProblemAt(0, Field::Presentation, u"DialogPresentationNotFound", u"C:\\talks\\a.pptx"));
}

TEST(Lines, AtMostOnePerMonitor) {
    EXPECT_EQ(MaxShowLines(kMonitors), 3u);
    EXPECT_EQ(MaxShowLines({}), 1u);
}

TEST(Texts, OfAChoiceAndOfBounds) {
    EXPECT_EQ(TextOf(ShowChoice{u"a.pptx", 2, 3, 4}), (ShowLineText{u"a.pptx", u"2", u"3", u"4"}));
    EXPECT_EQ(BoundsText(kMonitors[1]), u"1024 x 768 (-1024, 0)");
}

TEST(Messages, HaveUniqueKeysAndThePlaceholdersTheySay) {
    std::set<std::u16string_view> keys;
    for (const DialogMessage& message : DialogMessages()) {
        EXPECT_TRUE(keys.insert(message.key).second);
        const bool has1 = message.defaultText.find(u"%s1%") != std::u16string_view::npos;
        const bool has2 = message.defaultText.find(u"%s2%") != std::u16string_view::npos;
        EXPECT_EQ(has1 + has2, message.values) << std::string(message.key.begin(), message.key.end());
    }
    EXPECT_THROW(MessageOf(u"NoSuchKey"), std::invalid_argument);
}

}  // namespace
