#include "library/WindowGeometry.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

using namespace vx::windowutils;

namespace {

struct FitCase {
    float contentWidth, contentHeight, boxWidth, boxHeight;
    float fittedWidth, fittedHeight;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.contentWidth << "x" << c.contentHeight << " into " << c.boxWidth << "x" << c.boxHeight;
}

class FitInBoxTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitInBoxTable, GivesTheFittedSize) {
    const FitCase& c = GetParam();
    const FittedSize fitted = FitInBox(c.contentWidth, c.contentHeight, c.boxWidth, c.boxHeight);
    EXPECT_EQ(fitted.Width, c.fittedWidth);
    EXPECT_EQ(fitted.Height, c.fittedHeight);
}

INSTANTIATE_TEST_SUITE_P(Examples, FitInBoxTable, ::testing::Values(
    FitCase{4, 3, 1920, 1080, 1440, 1080},   // fitted to the height
    FitCase{16, 9, 1024, 768, 1024, 576},    // fitted to the width
    FitCase{720, 540, 1280, 1024, 1280, 960},
    FitCase{4, 3, 1280, 1024, 1280, 960},    // a rounded trial (4 >= 4) would give 1365 x 1024
    FitCase{3, 1, 5, 2, 5, 2},
    FitCase{1920, 1080, 1920, 1080, 1920, 1080},
    FitCase{5, 2, 10, 1, 2, 1},              // 2.5 rounds to the even 2
    FitCase{3, 2, 100, 1, 2, 1},             // 1.5 rounds to the even 2
    FitCase{2, 5, 1, 10, 1, 2},              // 2.5 on the height side
    FitCase{10, 10, 100.6f, 100.6f, 100, 100.6f},  // 100.6 would round past the fractional box
    FitCase{1, 1, 50.7f, 50.6f, 50, 50.6f}));

INSTANTIATE_TEST_SUITE_P(Unusable, FitInBoxTable, ::testing::Values(
    FitCase{0, 3, 1920, 1080, 0, 0},
    FitCase{4, 0, 1920, 1080, 0, 0},
    FitCase{4, 3, 0, 1080, 0, 0},
    FitCase{4, 3, 1920, 0, 0, 0},
    FitCase{-4, 3, 1920, 1080, 0, 0},
    FitCase{4, 3, -1920, -1080, 0, 0},
    FitCase{std::numeric_limits<float>::infinity(), 3, 1920, 1080, 0, 0},
    FitCase{4, std::numeric_limits<float>::quiet_NaN(), 1920, 1080, 0, 0}));

TEST(FitInBox, NeverExceedsTheBox) {
    for (int wc = 1; wc <= 40; ++wc)
        for (int hc = 1; hc <= 40; ++hc)
            for (float wb : {5.0f, 7.0f, 640.0f, 1280.0f, 1365.5f})
                for (float hb : {2.0f, 9.0f, 480.0f, 1024.0f, 767.25f}) {
                    const FittedSize f = FitInBox(float(wc), float(hc), wb, hb);
                    ASSERT_LE(f.Width, wb) << wc << "x" << hc << " into " << wb << "x" << hb;
                    ASSERT_LE(f.Height, hb) << wc << "x" << hc << " into " << wb << "x" << hb;
                    ASSERT_TRUE(f.Width == wb || f.Height == hb);
                }
}

TEST(FitInBox, RaisesNoInvalidOrDivisionFlagForUnusableSizes) {
    std::feclearexcept(FE_ALL_EXCEPT);
    FitInBox(0, 0, 0, 0);
    FitInBox(-1, 0, 5, 0);
    FitInBox(std::numeric_limits<float>::max(), 1, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min());
    EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW));
}

TEST(RoundHalfToEven, RoundsHalvesToTheEvenNeighbourInAnyRoundingMode) {
    const int saved = std::fegetround();
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        EXPECT_EQ(RoundHalfToEven(2.5), 2);
        EXPECT_EQ(RoundHalfToEven(3.5), 4);
        EXPECT_EQ(RoundHalfToEven(-2.5), -2);
        EXPECT_EQ(RoundHalfToEven(3.75), 4);
        EXPECT_EQ(RoundHalfToEven(1365.33), 1365);
    }
    std::fesetround(saved);
}

TEST(FormatGuidText, WritesTheRegistryFormWithUpperCaseDigits) {
    GuidFields guid{0x91493453, 0x5a91, 0x11cf, {0x87, 0x00, 0x00, 0xaa, 0x00, 0x60, 0x26, 0x3b}};
    EXPECT_EQ(FormatGuidText(guid), "{91493453-5A91-11CF-8700-00AA0060263B}");
    EXPECT_EQ(FormatGuidText(GuidFields{}), "{00000000-0000-0000-0000-000000000000}");
    GuidFields high{0xFFFFFFFF, 0xABCD, 0x0EF0, {0xff, 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd}};
    EXPECT_EQ(FormatGuidText(high), "{FFFFFFFF-ABCD-0EF0-FF01-23456789ABCD}");
}

}  // namespace
