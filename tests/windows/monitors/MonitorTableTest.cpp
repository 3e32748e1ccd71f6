// The monitor table on the three-monitor desktop (0,0 1280x1024 primary; -1024,0 1024x768;
// 1280,0 800x600), from the system and from the user's monitor order file.
#include "support/VistaplxApi.h"
#include "tests/support/ThreeMonitors.h"
#include "tests/windows/monitors/MonitorOrderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace vx::support;
using namespace vx::test;

namespace {

struct Bounds {
    I32 left = -7, top = -7, width = -7, height = -7;
    bool operator==(const Bounds&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "(" << b.left << "," << b.top << " " << b.width << "x" << b.height << ")";
}

class MonitorTable : public ::testing::Test {
protected:
    void SetUp() override { VX_REQUIRE_THREE_MONITORS(); }

    MonitorOrderFixture orderFile;  // absent unless a test writes it; removed afterwards
    VistaplxApi api;

    Bounds Info(I32 number) {
        Bounds b;
        api.GetMonitorInfo(number, &b.left, &b.top, &b.width, &b.height);
        return b;
    }
};

BOOL CALLBACK CollectBounds(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(monitor, &info);
    const RECT& r = info.rcMonitor;
    reinterpret_cast<std::vector<Bounds>*>(param)->push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
    return TRUE;
}

bool FolderExists(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(MonitorTable, FromTheSystemThePrimaryComesFirstThenEnumerationOrder) {
    const std::wstring folder = MonitorOrderFolderPath();
    ::RemoveDirectoryW(folder.c_str());
    ::RemoveDirectoryW(folder.substr(0, folder.rfind(L'\\')).c_str());
    ASSERT_FALSE(FolderExists(folder));

    std::vector<Bounds> enumerated;
    ::EnumDisplayMonitors(nullptr, nullptr, CollectBounds, reinterpret_cast<LPARAM>(&enumerated));
    ASSERT_EQ(enumerated.size(), 3u) << "the test desktop has three monitors";

    ASSERT_EQ(api.GetMonitorCount(), 3u);
    const Bounds primary{0, 0, 1280, 1024};
    EXPECT_EQ(Info(1), primary);
    std::vector<Bounds> others;
    for (const Bounds& b : enumerated)
        if (!(b == primary)) others.push_back(b);
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(Info(2), others[0]);
    EXPECT_EQ(Info(3), others[1]);

    // Full monitor rectangles, the one left of the primary at negative coordinates.
    std::vector<Bounds> reported{Info(2), Info(3)};
    EXPECT_NE(std::find(reported.begin(), reported.end(), Bounds{-1024, 0, 1024, 768}), reported.end());
    EXPECT_NE(std::find(reported.begin(), reported.end(), Bounds{1280, 0, 800, 600}), reported.end());
    EXPECT_TRUE(FolderExists(folder)) << "forming the path creates the folder with its parent";
}

TEST_F(MonitorTable, VirtualSizeIsZeroUntilABuild) {
    EXPECT_EQ(api.GetVirtualWidth(), 0u);
    EXPECT_EQ(api.GetVirtualHeight(), 0u);
    Info(2);
    EXPECT_EQ(api.GetVirtualWidth(), 3104u);
    EXPECT_EQ(api.GetVirtualHeight(), 1024u);
}

TEST_F(MonitorTable, NumbersAreClampedIntoTheTable) {
    const Bounds first = Info(1), last = Info(3);
    EXPECT_EQ(Info(0), first);
    EXPECT_EQ(Info(-5), first);
    EXPECT_EQ(Info(INT32_MIN), first);
    EXPECT_EQ(Info(4), last);
    EXPECT_EQ(Info(99), last);
    api.GetMonitorInfo(2, nullptr, nullptr, nullptr, nullptr);  // no room given: nothing written
}

TEST_F(MonitorTable, TheOrderFileDecidesTheOrderWithItsDefaults) {
    orderFile.Write(
        "; monitors in the user's order\r\n"
        "[Configuration]\r\n"
        "MonitorCount = 2\r\n"
        "Width=4000\r\n"
        "Height=$400\r\n"
        "\r\n"
        "[monitor1]\r\n"
        "MonitorNum=2\r\n"
        "Left=0x10\r\n"
        "Top=abc\r\n"
        "Width=\"640\"\r\n"
        "Height=-480\r\n");
    ASSERT_EQ(api.GetMonitorCount(), 2u);
    EXPECT_EQ(Info(1), (Bounds{16, 0, 640, -480}));
    EXPECT_EQ(Info(2), (Bounds{0, 0, 0, 0})) << "a missing section gives zero position and size";
    EXPECT_EQ(Info(7), (Bounds{0, 0, 0, 0}));
    EXPECT_EQ(api.GetVirtualWidth(), 4000u);
    EXPECT_EQ(api.GetVirtualHeight(), 1024u);
}

TEST_F(MonitorTable, AFileWithCountZeroIsIgnoredWithItsVirtualSize) {
    orderFile.Write("[Configuration]\nMonitorCount=0\nWidth=5\nHeight=6\n[Monitor1]\nLeft=100\nWidth=10\nHeight=10\n");
    ASSERT_EQ(api.GetMonitorCount(), 3u);
    EXPECT_EQ(Info(1), (Bounds{0, 0, 1280, 1024}));
    EXPECT_EQ(api.GetVirtualWidth(), 3104u);
    EXPECT_EQ(api.GetVirtualHeight(), 1024u);
}

TEST_F(MonitorTable, AUtf16FileIsRead) {
    orderFile.WriteUtf16(L"[Configuration]\r\nMonitorCount=1\r\n[Monitor1]\r\nLeft=-1024\r\nWidth=1024\r\nHeight=768\r\n");
    ASSERT_EQ(api.GetMonitorCount(), 1u);
    EXPECT_EQ(Info(1), (Bounds{-1024, 0, 1024, 768}));
    EXPECT_EQ(api.GetVirtualWidth(), 0u) << "a file with entries but no Width gives 0";
}

TEST_F(MonitorTable, AUtf8ByteOrderMarkHidesASectionOnTheFirstLine) {
    orderFile.Write("\xEF\xBB\xBF[Configuration]\nMonitorCount=1\n[Monitor1]\nWidth=10\nHeight=10\n");
    EXPECT_EQ(api.GetMonitorCount(), 3u) << "no MonitorCount is seen, so the system's monitors are used";
}

TEST_F(MonitorTable, AUtf8ByteOrderMarkBeforeABlankFirstLineIsHarmless) {
    orderFile.Write("\xEF\xBB\xBF\n[Configuration]\nMonitorCount=1\n[Monitor1]\nWidth=10\nHeight=10\n");
    ASSERT_EQ(api.GetMonitorCount(), 1u);
    EXPECT_EQ(Info(1), (Bounds{0, 0, 10, 10}));
}

TEST_F(MonitorTable, TheTableIsBuiltOnceForTheLifeOfTheLibrary) {
    ASSERT_EQ(api.GetMonitorCount(), 3u);
    orderFile.Write("[Configuration]\nMonitorCount=1\nWidth=1\nHeight=1\n[Monitor1]\nWidth=10\nHeight=10\n");
    EXPECT_EQ(api.GetMonitorCount(), 3u);
    EXPECT_EQ(Info(1), (Bounds{0, 0, 1280, 1024}));
    EXPECT_EQ(api.GetVirtualWidth(), 3104u);
}

}  // namespace
