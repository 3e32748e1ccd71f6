// The add-in's state query read into rows, the time each row's show was first seen, and what the
// page is told.
#include "remote/core/ShowStates.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::remote;
using namespace std::chrono_literals;
using Clock = ShowClock::Clock;

constexpr char kTwoShows[] =
    R"({"session":"open","rows":[)"
    R"({"row":1,"kind":"show","title":"Keynote \u00e9","file":"C:\\talks\\a.pptx","slide":3,"slides":10,"mode":"running","windows":[{"monitor":1,"hwnd":"0x1A2B"}]},)"
    R"({"row":2,"kind":"tiledwall","title":"Wall","file":"C:\\wall.pptx","slide":1,"slides":4,"mode":"black","windows":[{"monitor":2,"hwnd":"0x10"},{"monitor":3,"hwnd":"0x11"}]}],)"
    R"("tickers":[{"file":"C:\\news.txt","monitor":3,"hwnd":"0x99"}]})";

TEST(ShowStates, ReadTheAddInsAnswer) {
    const auto states = ParseShowStates(kTwoShows);
    ASSERT_TRUE(states);
    EXPECT_TRUE(states->sessionOpen);
    ASSERT_EQ(states->rows.size(), 2u);
    const ShowRow expectedFirst{1, ShowKind::Show, u"Keynote \u00e9", u"C:\\talks\\a.pptx", 3, 10, ShowMode::Running,
                                {{1, u"0x1A2B"}}};
    EXPECT_EQ(states->rows[0], expectedFirst);
    EXPECT_EQ(states->rows[1].kind, ShowKind::TiledWall);
    EXPECT_EQ(states->rows[1].mode, ShowMode::Black);
    EXPECT_EQ(states->rows[1].windows.size(), 2u);
    ASSERT_EQ(states->tickers.size(), 1u);
    EXPECT_EQ(states->tickers[0], (Ticker{u"C:\\news.txt", 3, u"0x99"}));

    const auto closed = ParseShowStates(R"({"session":"closed","rows":[],"tickers":[]})");
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->sessionOpen);
    EXPECT_TRUE(closed->rows.empty());
}

TEST(ShowStates, ReadEveryModeAndIgnoreFieldsTheFormatDoesNotName) {
    const struct {
        const char* mode;
        ShowMode expected;
    } modes[] = {{"running", ShowMode::Running}, {"black", ShowMode::Black}, {"white", ShowMode::White},
                 {"paused", ShowMode::Paused},   {"ended", ShowMode::Ended}};
    for (const auto& m : modes) {
        const std::string json = std::string(R"({"session":"open","future":1,"rows":[{"row":4,"kind":"show","title":"",)"
                                             R"("file":"","slide":0,"slides":0,"extra":[1],"mode":")") +
                                 m.mode + R"(","windows":[]}],"tickers":[]})";
        const auto states = ParseShowStates(json);
        ASSERT_TRUE(states) << m.mode;
        EXPECT_EQ(states->rows.at(0).mode, m.expected) << m.mode;
    }
}

// Each breaks one rule of the format; none is read.
TEST(ShowStates, RefuseWhatIsNotTheFormat) {
    const auto row = [](const std::string& fields) {
        return R"({"session":"open","rows":[{)" + fields + R"(}],"tickers":[]})";
    };
    const std::string good = R"("row":1,"kind":"show","title":"t","file":"f","slide":1,"slides":2,"mode":"running","windows":[])";
    ASSERT_TRUE(ParseShowStates(row(good)));
    const std::string cases[] = {
        "",
        "not json",
        "[]",
        R"({"rows":[],"tickers":[]})",
        R"({"session":"half","rows":[],"tickers":[]})",
        R"({"session":true,"rows":[],"tickers":[]})",
        R"({"session":"open","rows":{},"tickers":[]})",
        R"({"session":"open","rows":[]})",
        R"({"session":"open","rows":[1],"tickers":[]})",
        row(R"("row":0,"kind":"show","title":"t","file":"f","slide":1,"slides":2,"mode":"running","windows":[])"),
        row(R"("row":"1","kind":"show","title":"t","file":"f","slide":1,"slides":2,"mode":"running","windows":[])"),
        row(R"("row":1.5,"kind":"show","title":"t","file":"f","slide":1,"slides":2,"mode":"running","windows":[])"),
        row(R"("row":4294967297,"kind":"show","title":"t","file":"f","slide":1,"slides":2,"mode":"running","windows":[])"),
        row(R"("row":1,"kind":"ticker","title":"t","file":"f","slide":1,"slides":2,"mode":"running","windows":[])"),
        row(R"("row":1,"kind":"show","title":7,"file":"f","slide":1,"slides":2,"mode":"running","windows":[])"),
        row(R"("row":1,"kind":"show","title":"t","slide":1,"slides":2,"mode":"running","windows":[])"),
        row(R"("row":1,"kind":"show","title":"t","file":"f","slide":-1,"slides":2,"mode":"running","windows":[])"),
        row(R"("row":1,"kind":"show","title":"t","file":"f","slide":1,"slides":2,"mode":"normal","windows":[])"),
        row(R"("row":1,"kind":"show","title":"t","file":"f","slide":1,"slides":2,"mode":"running"})"),
        row(R"("row":1,"kind":"show","title":"t","file":"f","slide":1,"slides":2,"mode":"running","windows":[{"monitor":0,"hwnd":"0x1"}])"),
        row(R"("row":1,"kind":"show","title":"t","file":"f","slide":1,"slides":2,"mode":"running","windows":[{"monitor":1}])"),
        R"({"session":"open","rows":[],"tickers":[{"file":"f","monitor":1}]})",
        std::string(R"({"session":"open","rows":[[[[[[[[[[[]]]]]]]]]]],"tickers":[]})"),
    };
    for (const std::string& json : cases) EXPECT_FALSE(ParseShowStates(json)) << json;
}

ShowStates OneShow(int row, std::u16string title, std::u16string file) {
    return ShowStates{true, {ShowRow{row, ShowKind::Show, std::move(title), std::move(file), 1, 5, ShowMode::Running, {}}}, {}};
}

TEST(ShowClock, StartsARowWhenItsShowIsFirstSeenOrReplaced) {
    const Clock::time_point t0{};
    ShowClock clock;
    clock.Update(OneShow(1, u"A", u"a.pptx"), t0);
    EXPECT_EQ(clock.Started(1), t0);
    EXPECT_FALSE(clock.Started(2));

    ShowStates moved = OneShow(1, u"A", u"a.pptx");
    moved.rows[0].slide = 4;
    moved.rows[0].mode = ShowMode::Paused;
    clock.Update(moved, t0 + 10s);
    EXPECT_EQ(clock.Started(1), t0) << "a slide change or a pause is the same show";

    clock.Update(OneShow(1, u"B", u"a.pptx"), t0 + 20s);
    EXPECT_EQ(clock.Started(1), t0 + 20s) << "another title";
    clock.Update(OneShow(1, u"B", u"b.pptx"), t0 + 30s);
    EXPECT_EQ(clock.Started(1), t0 + 30s) << "another file";

    clock.Update(ShowStates{}, t0 + 40s);
    EXPECT_FALSE(clock.Started(1)) << "gone";
    clock.Update(OneShow(1, u"B", u"b.pptx"), t0 + 50s);
    EXPECT_EQ(clock.Started(1), t0 + 50s) << "back after it disappeared: started again";
}

TEST(ShowsJson, TellsThePageEveryRowWithoutWindowHandles) {
    const Clock::time_point t0{};
    const auto states = ParseShowStates(kTwoShows);
    ASSERT_TRUE(states);
    ShowClock clock;
    clock.Update(*states, t0);
    EXPECT_EQ(ShowsJson(*states, clock, t0 + 95500ms),
              "{\"ok\":true,\"session\":\"open\",\"rows\":["
              "{\"row\":1,\"kind\":\"show\",\"title\":\"Keynote \xc3\xa9\",\"file\":\"a.pptx\",\"slide\":3,"
              "\"slides\":10,\"mode\":\"running\",\"monitors\":[1],\"elapsed\":95},"
              "{\"row\":2,\"kind\":\"tiledwall\",\"title\":\"Wall\",\"file\":\"wall.pptx\",\"slide\":1,"
              "\"slides\":4,\"mode\":\"black\",\"monitors\":[2,3],\"elapsed\":95}],"
              "\"tickers\":[{\"file\":\"news.txt\",\"monitor\":3}]}");
    EXPECT_EQ(ShowsJson(ShowStates{}, ShowClock{}, t0), R"({"ok":true,"session":"closed","rows":[],"tickers":[]})");
}

}  // namespace
