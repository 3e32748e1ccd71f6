#include "library/monitors/MonitorOrder.h"

#include <gtest/gtest.h>

using namespace vx::monitors;

namespace {

MonitorOrder ReadOrder(const char16_t* text) { return ReadMonitorOrder(ProfileFile::Parse(text)); }

TEST(MonitorOrderFile, ReadsTheVirtualSizeAndOneEntryPerSection) {
    const MonitorOrder order = ReadOrder(
        u"[Configuration]\nMonitorCount=3\nWidth=3104\nHeight=1024\n"
        u"[Monitor1]\nMonitorNum=1\nLeft=0\nTop=0\nWidth=1280\nHeight=1024\n"
        u"[Monitor2]\nMonitorNum=2\nLeft=1280\nTop=0\nWidth=800\nHeight=600\n"
        u"[monitor3]\nMONITORNUM=0\nLeft=-1024\nTop=0\nWidth=1024\nHeight=768\n"
        u"[Monitor4]\nLeft=1\n");
    EXPECT_EQ(order.VirtualWidth, 3104);
    EXPECT_EQ(order.VirtualHeight, 1024);
    const std::vector<MonitorEntry> expected{
        {1, 0, 0, 1280, 1024}, {2, 1280, 0, 800, 600}, {0, -1024, 0, 1024, 768}};
    EXPECT_EQ(order.Monitors, expected) << "sections past MonitorCount are not read";
}

TEST(MonitorOrderFile, MissingSectionsAndKeysTakeTheirDefaults) {
    const MonitorOrder order = ReadOrder(u"[Configuration]\nMonitorCount=2\n[Monitor1]\nLeft=0x10\nTop=abc\nWidth=$20\n");
    EXPECT_EQ(order.VirtualWidth, 0);
    EXPECT_EQ(order.VirtualHeight, 0);
    const std::vector<MonitorEntry> expected{{0, 16, 0, 32, 0}, {1, 0, 0, 0, 0}};
    EXPECT_EQ(order.Monitors, expected);
}

TEST(MonitorOrderFile, ZeroNegativeOrMissingCountGivesNoEntriesButKeepsTheVirtualSize) {
    for (const char16_t* text : {u"[Configuration]\nMonitorCount=0\nWidth=5\nHeight=6\n[Monitor1]\nLeft=1\n",
                                 u"[Configuration]\nMonitorCount=-3\nWidth=5\nHeight=6\n[Monitor1]\nLeft=1\n",
                                 u"[Configuration]\nMonitorCount=two\nWidth=5\nHeight=6\n[Monitor1]\nLeft=1\n",
                                 u"[Configuration]\nWidth=5\nHeight=6\n[Monitor1]\nLeft=1\n"}) {
        const MonitorOrder order = ReadOrder(text);
        EXPECT_TRUE(order.Monitors.empty());
        EXPECT_EQ(order.VirtualWidth, 5);
        EXPECT_EQ(order.VirtualHeight, 6);
    }
}

TEST(MonitorOrderFile, SectionNumbersAreDecimalWithoutLeadingZeros) {
    const MonitorOrder order = ReadOrder(u"[Configuration]\nMonitorCount=10\n[Monitor01]\nLeft=1\n[Monitor10]\nLeft=10\n");
    ASSERT_EQ(order.Monitors.size(), 10u);
    EXPECT_EQ(order.Monitors[0].Left, 0);
    EXPECT_EQ(order.Monitors[9].Left, 10);
    EXPECT_EQ(order.Monitors[9].MonitorNum, 9);
}

TEST(MonitorOrderFile, AHugeCountIsCapped) {
    const MonitorOrder order = ReadOrder(u"[Configuration]\nMonitorCount=2147483647\n");
    EXPECT_EQ(order.Monitors.size(), static_cast<std::size_t>(MaxMonitorOrderEntries));
    EXPECT_EQ(order.Monitors.back().MonitorNum, MaxMonitorOrderEntries - 1);
}

struct OrderCase {
    const char* name;
    std::vector<MonitorEntry> enumerated;
    std::vector<std::int32_t> expectedPositions;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class SystemOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SystemOrder, PutsThePrimaryFirstThenEnumerationOrder) {
    const std::vector<MonitorEntry> ordered = OrderSystemMonitors(GetParam().enumerated);
    std::vector<std::int32_t> positions;
    for (const MonitorEntry& m : ordered) positions.push_back(m.MonitorNum);
    EXPECT_EQ(positions, GetParam().expectedPositions);
    for (const MonitorEntry& m : ordered) EXPECT_EQ(m, GetParam().enumerated[m.MonitorNum]);
}

INSTANTIATE_TEST_SUITE_P(Table, SystemOrder, ::testing::Values(
    OrderCase{"PrimaryFirst", {{0, 0, 0, 1280, 1024}, {1, -1024, 0, 1024, 768}, {2, 1280, 0, 800, 600}}, {0, 1, 2}},
    OrderCase{"PrimaryEnumeratedSecond", {{0, -1024, 0, 1024, 768}, {1, 0, 0, 1280, 1024}, {2, 1280, 0, 800, 600}}, {1, 0, 2}},
    OrderCase{"PrimaryEnumeratedLast", {{0, 1280, 0, 800, 600}, {1, -1024, 0, 1024, 768}, {2, 0, 0, 1280, 1024}}, {2, 0, 1}},
    OrderCase{"NoneAtTheOrigin", {{0, 10, 0, 800, 600}, {1, -1024, 0, 1024, 768}, {2, 0, 5, 1280, 1024}}, {0, 1, 2}},
    OrderCase{"TwoAtTheOriginTheFirstWins", {{0, 5, 5, 10, 10}, {1, 0, 0, 1280, 1024}, {2, 0, 0, 640, 480}}, {1, 0, 2}},
    OrderCase{"OneMonitor", {{0, 0, 0, 1920, 1080}}, {0}},
    OrderCase{"NoMonitors", {}, {}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(ClampMonitorNumber, ClampsIntoTheTable) {
    EXPECT_EQ(ClampMonitorNumber(0, 3), 1u);
    EXPECT_EQ(ClampMonitorNumber(-5, 3), 1u);
    EXPECT_EQ(ClampMonitorNumber(INT32_MIN, 3), 1u);
    EXPECT_EQ(ClampMonitorNumber(1, 3), 1u);
    EXPECT_EQ(ClampMonitorNumber(2, 3), 2u);
    EXPECT_EQ(ClampMonitorNumber(3, 3), 3u);
    EXPECT_EQ(ClampMonitorNumber(99, 3), 3u);
    EXPECT_EQ(ClampMonitorNumber(INT32_MAX, 1), 1u);
}

TEST(MonitorOrderPath, LiesBelowTheApplicationDataFolder) {
    EXPECT_EQ(MonitorOrderFolder(u"C:\\Users\\u\\AppData\\Roaming"), u"C:\\Users\\u\\AppData\\Roaming\\Lumenwald\\Vistaplex");
    EXPECT_EQ(MonitorOrderFile(u"C:\\Users\\u\\AppData\\Roaming"),
              u"C:\\Users\\u\\AppData\\Roaming\\Lumenwald\\Vistaplex\\MonitorOrder.ini");
    EXPECT_EQ(MonitorOrderFolder(u""), u"");
    EXPECT_EQ(MonitorOrderFile(u""), u"");
}

TEST(MonitorOrderPath, BelowADrivesRootHasOneSeparator) {
    // The shell names a drive's root with its backslash, any other folder without one.
    EXPECT_EQ(MonitorOrderFolder(u"D:\\"), u"D:\\Lumenwald\\Vistaplex");
    EXPECT_EQ(MonitorOrderFile(u"D:\\"), u"D:\\Lumenwald\\Vistaplex\\MonitorOrder.ini");
}

}  // namespace
