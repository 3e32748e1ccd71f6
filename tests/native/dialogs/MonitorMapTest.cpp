// The monitor map's geometry: monitors to box coordinates and back, hit testing, the arrow keys'
// neighbours, the lines on each monitor and the tiled wall's block, each as a table of cases.
#include "addin/dialogs/core/MonitorMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vx::addin::dialogs;

namespace {

// The virtual desktop of the tests: the primary monitor, one to its left at negative
// coordinates, one to its right.
const std::vector<MonitorBounds> kThree{{1, {0, 0, 1280, 1024}}, {2, {-1024, 0, 1024, 768}}, {3, {1280, 0, 800, 600}}};
// Two monitors stacked, the upper one above the primary.
const std::vector<MonitorBounds> kStacked{{1, {0, 0, 1920, 1080}}, {2, {0, -1080, 1920, 1080}}};
// A 2 x 2 grid, numbered across then down.
const std::vector<MonitorBounds> kGrid{
    {1, {0, 0, 800, 600}}, {2, {800, 0, 800, 600}}, {3, {0, 600, 800, 600}}, {4, {800, 600, 800, 600}}};

struct LayoutCase {
    const char* what;
    std::vector<MonitorBounds> monitors;
    int width, height, margin;
    std::vector<MapRect> expected;
};

class MapLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(MapLayout, DrawsEveryMonitorToOneScaleCentredInTheBox) {
    const LayoutCase& c = GetParam();
    const MonitorMapGeometry map(c.monitors, c.width, c.height, c.margin);
    ASSERT_EQ(map.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const MapRect& r = map.RectOf(i);
        EXPECT_EQ(r, c.expected[i]) << c.what << ": monitor " << i << " at " << r.left << "," << r.top << " " << r.right
                                    << "," << r.bottom;
    }
}

// Three monitors in a box 300 x 100 with 4 pixels of margin: the height limits the scale
// (92 / 1024), the 279 pixels of width are centred in the 292 there are.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapLayout,
    testing::Values(
        LayoutCase{"three, one at negative x", kThree, 300, 100, 4, {{102, 4, 217, 96}, {10, 4, 102, 73}, {217, 4, 289, 58}}},
        LayoutCase{"stacked, one at negative y", kStacked, 100, 100, 0, {{5, 50, 94, 100}, {5, 0, 94, 50}}},
        LayoutCase{"grid in a wide box", kGrid, 200, 60, 0, {{60, 0, 100, 30}, {100, 0, 140, 30}, {60, 30, 100, 60}, {100, 30, 140, 60}}},
        LayoutCase{"one monitor", {{1, {0, 0, 1024, 768}}}, 64, 64, 2, {{2, 9, 62, 54}}},
        LayoutCase{"no monitors", {}, 64, 64, 2, {}}));

struct HitCase {
    int x, y;
    std::optional<std::size_t> expected;
};

class MapHitTest : public testing::TestWithParam<HitCase> {};

TEST_P(MapHitTest, FindsTheMonitorUnderAPointOfTheBox) {
    const MonitorMapGeometry map(kThree, 300, 100, 4);
    EXPECT_EQ(map.HitTest(GetParam().x, GetParam().y), GetParam().expected) << GetParam().x << "," << GetParam().y;
}

// On an edge two monitors share, the one whose left (or top) edge it is.
INSTANTIATE_TEST_SUITE_P(Points, MapHitTest,
                         testing::Values(HitCase{50, 50, 1}, HitCase{101, 50, 1}, HitCase{102, 50, 0},
                                         HitCase{216, 95, 0}, HitCase{217, 10, 2}, HitCase{288, 57, 2},
                                         HitCase{289, 10, std::nullopt}, HitCase{250, 70, std::nullopt},
                                         HitCase{50, 80, std::nullopt}, HitCase{5, 5, std::nullopt},
                                         HitCase{102, 96, std::nullopt}, HitCase{-1, -1, std::nullopt}));

// A desktop point taken to the box and back lands within one map pixel's worth of where it was.
TEST(MapCoordinates, GoToTheBoxAndBackWithinOnePixelOfTheMap) {
    const MonitorMapGeometry map(kThree, 300, 100, 4);
    const double pixel = 1024.0 / 92;  // desktop pixels per map pixel
    for (const DesktopPoint point : {DesktopPoint{-1024, 0}, DesktopPoint{0, 0}, DesktopPoint{-1, 767},
                                     DesktopPoint{1279, 1023}, DesktopPoint{2079, 599}, DesktopPoint{640, 512}}) {
        const auto [x, y] = map.ToMap(point);
        const DesktopPoint back = map.ToDesktop(x, y);
        EXPECT_LE(std::llabs(back.x - point.x), std::ceil(pixel / 2)) << point.x << "," << point.y;
        EXPECT_LE(std::llabs(back.y - point.y), std::ceil(pixel / 2)) << point.x << "," << point.y;
        EXPECT_EQ(map.HitTest(x, y), map.HitTest(map.ToMap(back).first, map.ToMap(back).second));
    }
    // The desktop's corners are the corners of the drawing.
    EXPECT_EQ(map.ToMap({-1024, 0}), (std::pair<int, int>{10, 4}));
    EXPECT_EQ(map.ToMap({2080, 1024}), (std::pair<int, int>{289, 96}));
    EXPECT_EQ(map.ToDesktop(102, 4), (DesktopPoint{0, 0}));
}

struct NeighbourCase {
    const char* what;
    std::vector<MonitorBounds> monitors;
    std::size_t from;
    MapDirection direction;
    std::optional<std::size_t> expected;
};

class MapNeighbour : public testing::TestWithParam<NeighbourCase> {};

TEST_P(MapNeighbour, IsTheNearestMonitorThatWay) {
    const NeighbourCase& c = GetParam();
    EXPECT_EQ(NeighbourOf(c.monitors, c.from, c.direction), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MapNeighbour,
    testing::Values(NeighbourCase{"primary, left", kThree, 0, MapDirection::Left, 1},
                    NeighbourCase{"primary, right", kThree, 0, MapDirection::Right, 2},
                    NeighbourCase{"primary, up: nothing above", kThree, 0, MapDirection::Up, std::nullopt},
                    NeighbourCase{"left edge, left", kThree, 1, MapDirection::Left, std::nullopt},
                    NeighbourCase{"left one, right", kThree, 1, MapDirection::Right, 0},
                    NeighbourCase{"right one, left", kThree, 2, MapDirection::Left, 0},
                    NeighbourCase{"stacked, up", kStacked, 0, MapDirection::Up, 1},
                    NeighbourCase{"stacked, down", kStacked, 1, MapDirection::Down, 0},
                    NeighbourCase{"grid, right of 1 is 2, not 4", kGrid, 0, MapDirection::Right, 1},
                    NeighbourCase{"grid, below 2 is 4", kGrid, 1, MapDirection::Down, 3},
                    NeighbourCase{"grid, left of 4 is 3", kGrid, 3, MapDirection::Left, 2},
                    NeighbourCase{"no such monitor", kThree, 3, MapDirection::Left, std::nullopt}));

TEST(MapLines, EachMonitorKnowsTheLinesThatUseIt) {
    const std::vector<LineSpan> lines{{1, 2}, {2, 1}, {std::nullopt, 1}, {3, 0}, {3, 2147483647}};
    EXPECT_EQ(LinesOnMonitors(kThree, lines),
              (std::vector<std::vector<std::size_t>>{{0}, {0, 1}, {3, 4}}));
    EXPECT_EQ(LinesOnMonitors(kThree, {}), (std::vector<std::vector<std::size_t>>(3)));
}

struct MoveCase {
    const char* what;
    std::vector<LineSpan> lines;
    std::size_t line;
    std::int32_t from;
    std::optional<std::size_t> expected;
};

class MapMove : public testing::TestWithParam<MoveCase> {};

TEST_P(MapMove, IsRefusedWhereAnotherLineIs) {
    const MoveCase& c = GetParam();
    EXPECT_EQ(LineInTheWay(c.lines, c.line, c.from), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MapMove,
    testing::Values(MoveCase{"onto the other line's monitor", {{1, 1}, {2, 1}}, 0, 2, 1},
                    MoveCase{"onto a free monitor", {{1, 1}, {2, 1}}, 0, 3, std::nullopt},
                    MoveCase{"onto its own monitor", {{1, 1}, {2, 1}}, 1, 2, std::nullopt},
                    MoveCase{"its span reaches the other line", {{1, 2}, {3, 1}}, 0, 2, 1},
                    MoveCase{"onto the middle of a span", {{1, 3}, {3, 1}}, 1, 2, 0},
                    MoveCase{"the other line not a number yet", {{1, 1}, {std::nullopt, 1}}, 0, 1, std::nullopt},
                    MoveCase{"no such line", {{1, 1}}, 4, 1, std::nullopt}));

TEST(MapWall, CoversMonitorsOneToColumnsTimesRowsAsFarAsThereAre) {
    EXPECT_EQ(WallMonitors(kThree, 2, 1), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(WallMonitors(kThree, 3, 2), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(WallMonitors(kThree, 0, 0), (std::vector<std::size_t>{0}));
    EXPECT_EQ(WallMonitors(kThree, 2147483647, 2147483647), (std::vector<std::size_t>{0, 1, 2}));
    const MonitorMapGeometry map(kThree, 300, 100, 4);
    const std::vector<std::size_t> two{0, 1};
    EXPECT_EQ(map.BoundsOf(two), (MapRect{10, 4, 217, 96}));
    EXPECT_EQ(map.BoundsOf({}), MapRect{});
}

}  // namespace
