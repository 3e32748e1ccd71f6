// The event stream's framing and what it pushes, and the shared monitor pictures' versions.
#include "remote/core/EventStream.h"
#include "remote/core/SnapshotVersions.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::remote;
using namespace std::chrono_literals;
using Clock = EventFeed::Clock;

TEST(EventFrame, PutsEveryLineOfTheDataInAFieldOfItsOwn) {
    EXPECT_EQ(EventFrame("shows", R"({"ok":true})"), "event: shows\ndata: {\"ok\":true}\n\n");
    EXPECT_EQ(EventFrame("x", "a\nb\r\nc\rd"), "event: x\ndata: a\ndata: b\ndata: c\ndata: d\n\n");
    EXPECT_EQ(EventFrame("x", ""), "event: x\ndata: \n\n");
    EXPECT_EQ(kHeartbeat.substr(0, 1), ":") << "a comment: the page's EventSource ignores it";
}

ShowsState Show(int slide, ShowMode mode = ShowMode::Running) {
    return ShowsState{ShowStates{true, {ShowRow{1, ShowKind::Show, u"T", u"t.pptx", slide, 9, mode, {}}}, {}}, u""};
}

TEST(EventFeed, PushesTheShowsOnlyWhenTheyChange) {
    const Clock::time_point t0{};
    EventFeed feed;
    EXPECT_FALSE(feed.HasShows());
    EXPECT_TRUE(feed.SetShows(Show(1), t0));
    EXPECT_FALSE(feed.SetShows(Show(1), t0 + 1s)) << "the same state a second later is no event";
    EXPECT_TRUE(feed.SetShows(Show(2), t0 + 2s)) << "a slide change";
    EXPECT_TRUE(feed.SetShows(Show(2, ShowMode::White), t0 + 3s)) << "a mode change";
    EXPECT_TRUE(feed.SetShows(ShowsState{std::nullopt, u"Microsoft Office PowerPoint is not running."}, t0 + 4s));
    EXPECT_FALSE(feed.SetShows(ShowsState{std::nullopt, u"Microsoft Office PowerPoint is not running."}, t0 + 5s));
    EXPECT_EQ(feed.ShowsFrame(t0 + 5s),
              "event: shows\ndata: {\"ok\":false,\"message\":\"Microsoft Office PowerPoint is not running.\"}\n\n");
    EXPECT_TRUE(feed.SetShows(Show(2), t0 + 6s));
    EXPECT_EQ(feed.ShowsAnswer(t0 + 8s),
              R"({"ok":true,"session":"open","rows":[{"row":1,"kind":"show","title":"T","file":"t.pptx","slide":2,)"
              R"("slides":9,"mode":"running","monitors":[],"elapsed":2}],"tickers":[]})")
        << "the show came back after the host was gone: its time starts again";
}

TEST(EventFeed, PushesPictureVersionsOnlyWhenTheyChange) {
    EventFeed feed;
    EXPECT_FALSE(feed.HasPictures());
    EXPECT_TRUE(feed.SetPictures({1, 1, 1}));
    EXPECT_FALSE(feed.SetPictures({1, 1, 1}));
    EXPECT_TRUE(feed.SetPictures({1, 2, 1}));
    EXPECT_EQ(feed.PicturesFrame(),
              "event: pictures\ndata: "
              R"({"pictures":[{"monitor":1,"version":1},{"monitor":2,"version":2},{"monitor":3,"version":1}]})"
              "\n\n");
    EXPECT_TRUE(feed.SetPictures({1, 2})) << "a monitor less";
}

TEST(PictureSlot, CopiesAtMostTwiceASecondAndVersionsOnlyChanges) {
    const Clock::time_point t0{};
    PictureSlot slot;
    EXPECT_FALSE(slot.Fresh(t0));
    EXPECT_TRUE(slot.Copied(PixelHash("red"), t0));
    EXPECT_EQ(slot.version, 1u);
    EXPECT_TRUE(slot.Fresh(t0 + 499ms));
    EXPECT_FALSE(slot.Fresh(t0 + 500ms));
    const std::string red = slot.ETag();
    EXPECT_FALSE(slot.Copied(PixelHash("red"), t0 + 500ms)) << "the same pixels: no new version";
    EXPECT_EQ(slot.version, 1u);
    EXPECT_EQ(slot.ETag(), red);
    EXPECT_TRUE(slot.Fresh(t0 + 900ms)) << "the copy that found nothing new still counts";
    EXPECT_TRUE(slot.Copied(PixelHash("green"), t0 + 1s));
    EXPECT_EQ(slot.version, 2u);
    EXPECT_NE(slot.ETag(), red);
    EXPECT_TRUE(slot.Copied(PixelHash("red"), t0 + 2s));
    EXPECT_EQ(slot.version, 3u);
    EXPECT_EQ(slot.ETag(), red) << "the tag names the pixels";
    EXPECT_EQ(red.size(), 18u);
    EXPECT_EQ(red.front(), '"');
    EXPECT_EQ(red.back(), '"');
}

TEST(IfNoneMatch, NamesTheTagInEveryFormBrowsersSend) {
    const std::string tag = "\"00000000000000ab\"";
    const struct {
        const char* header;
        bool matches;
    } cases[] = {
        {"\"00000000000000ab\"", true},
        {"W/\"00000000000000ab\"", true},
        {"\"x\", \"00000000000000ab\"", true},
        {" * ", true},
        {"\"00000000000000ac\"", false},
        {"00000000000000ab", false},
        {"", false},
        {",", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IfNoneMatchNames(c.header, tag), c.matches) << c.header;
}

TEST(PixelHash, IsFnv1a) {
    EXPECT_EQ(PixelHash(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(PixelHash("a"), 0xaf63dc4c8601ec8cull);
}

}  // namespace
