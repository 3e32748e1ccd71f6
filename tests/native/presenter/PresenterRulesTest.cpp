// Zoom steps and label, colour list, picture kinds by extension, picture placement.
#include "library/presenter/PresenterRules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <vector>

using namespace vx::presenter;

namespace {

TEST(NotesZoom, StartsAtOneHundredPercent) {
    NotesZoom zoom;
    EXPECT_EQ(zoom.FN, 10);
    EXPECT_EQ(zoom.FD, 10);
    EXPECT_EQ(zoom.LabelText(), u"100%");
}

TEST(NotesZoom, StepsByTenPointsBetweenTheLimits) {
    NotesZoom zoom;
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(zoom.ZoomIn());
    EXPECT_EQ(zoom.LabelText(), u"190%");
    while (zoom.ZoomIn()) {
    }
    EXPECT_EQ(zoom.FN, 630);
    EXPECT_EQ(zoom.LabelText(), u"6300%");
    EXPECT_FALSE(zoom.ZoomIn());
    EXPECT_EQ(zoom.FN, 630);
    while (zoom.ZoomOut()) {
    }
    EXPECT_EQ(zoom.FN, 1);
    EXPECT_EQ(zoom.LabelText(), u"10%");
    EXPECT_FALSE(zoom.ZoomOut());
    EXPECT_EQ(zoom.FD, 10);
}

TEST(NotesZoom, LabelRoundsHalvesToEven) {
    struct Case { int fn, fd; const char16_t* label; };
    for (const Case& c : {Case{7, 10, u"70%"}, Case{1, 8, u"12%"}, Case{3, 8, u"38%"}, Case{1, 3, u"33%"},
                          Case{2, 3, u"67%"}, Case{630, 10, u"6300%"}}) {
        NotesZoom zoom;
        zoom.FN = c.fn;
        zoom.FD = c.fd;
        EXPECT_EQ(zoom.LabelText(), c.label) << c.fn << "/" << c.fd;
    }
}

TEST(ColorBoxColors, StandardExtendedThenSystemWithPlainNames) {
    auto colors = ColorBoxColors();
    ASSERT_EQ(colors.size(), 50u);
    EXPECT_EQ(std::u16string(colors[0].name), u"Black");
    EXPECT_EQ(std::u16string(colors[15].name), u"White");
    EXPECT_EQ(colors[15].value, 0xFFFFFFu);
    EXPECT_EQ(colors[9].value, 0x0000FFu) << "Red is 0x00BBGGRR";
    EXPECT_EQ(std::u16string(colors[16].name), u"Money Green");
    EXPECT_FALSE(colors[19].isSystem);
    EXPECT_TRUE(colors[20].isSystem);
    std::set<std::u16string> names;
    for (const NamedColor& c : colors) {
        EXPECT_TRUE(names.insert(c.name).second) << "duplicate name";
        EXPECT_NE(std::u16string(c.name).substr(0, 2), u"cl");
    }
}

TEST(PictureKindOf, ByExtensionWithoutRegardToCase) {
    struct Case { const char16_t* path; PictureKind kind; };
    for (const Case& c : {Case{u"C:\\a\\slide.png", PictureKind::Png}, Case{u"slide.PNG", PictureKind::Png},
                          Case{u"x.Bmp", PictureKind::Bitmap}, Case{u"x.ico", PictureKind::Icon},
                          Case{u"x.WMF", PictureKind::Metafile}, Case{u"x.emf", PictureKind::EnhancedMetafile},
                          Case{u"x.tif", PictureKind::Tiff}, Case{u"x.TiFf", PictureKind::Tiff},
                          Case{u"x.gif", PictureKind::None}, Case{u"x.jpg", PictureKind::None},
                          Case{u"C:\\pics.png\\slide", PictureKind::None}, Case{u"png", PictureKind::None},
                          Case{u"x.png.txt", PictureKind::None}, Case{u"x.", PictureKind::None},
                          Case{u"", PictureKind::None}, Case{u"a/b.emf", PictureKind::EnhancedMetafile}})
        EXPECT_EQ(PictureKindOf(c.path), c.kind) << std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path));
}

TEST(FitPicture, LargestFitCentred) {
    struct Case { int pw, ph, bw, bh; vx::ScreenRect r; };
    for (const Case& c : {
             Case{400, 100, 200, 400, {0, 175, 200, 50}},      // wide picture in a tall box
             Case{10, 20, 300, 300, {75, 0, 150, 300}},        // small picture enlarged
             Case{1000, 1000, 300, 200, {50, 0, 200, 200}},    // large picture reduced
             Case{640, 480, 640, 480, {0, 0, 640, 480}},       // exact fit
             Case{3, 1, 100, 100, {0, 33, 100, 33}},           // 33.3 rounds down
             Case{2, 3, 100, 100, {16, 0, 67, 100}},           // 66.7 rounds up, margin rounds down
             Case{0, 10, 100, 100, {}}, Case{10, 10, 0, 100, {}},
         }) {
        EXPECT_EQ(FitPicture(c.pw, c.ph, c.bw, c.bh), c.r) << c.pw << "x" << c.ph << " in " << c.bw << "x" << c.bh;
    }
}

}  // namespace

namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values, std::size_t padTo = 0) {
    std::vector<std::uint8_t> bytes(values.begin(), values.end());
    if (bytes.size() < padTo) bytes.resize(padTo, 0);
    return bytes;
}

TEST(PictureKindOfContent, BySignature) {
    std::vector<std::uint8_t> emf = Bytes({1, 0, 0, 0}, 44);
    emf[40] = ' ', emf[41] = 'E', emf[42] = 'M', emf[43] = 'F';
    std::vector<std::uint8_t> emfWithoutSignature = Bytes({1, 0, 0, 0}, 44);
    struct Case { std::vector<std::uint8_t> bytes; PictureKind kind; };
    for (const Case& c : {Case{Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0}), PictureKind::Png},
                          Case{Bytes({0x89, 'P', 'N', 'G'}), PictureKind::None},
                          Case{Bytes({'B', 'M', 0, 0}), PictureKind::Bitmap},
                          Case{Bytes({0, 0, 1, 0, 1, 0}), PictureKind::Icon},
                          Case{Bytes({0, 0, 2, 0, 1, 0}), PictureKind::None},  // a cursor
                          Case{Bytes({0xD7, 0xCD, 0xC6, 0x9A, 0, 0}), PictureKind::Metafile},
                          Case{Bytes({1, 0, 9, 0, 0, 3}), PictureKind::None},  // a metafile without placeable header
                          Case{emf, PictureKind::EnhancedMetafile}, Case{emfWithoutSignature, PictureKind::None},
                          Case{Bytes({'I', 'I', 42, 0}), PictureKind::Tiff}, Case{Bytes({'M', 'M', 0, 42}), PictureKind::Tiff},
                          Case{Bytes({'G', 'I', 'F', '8', '9', 'a'}), PictureKind::None}, Case{{}, PictureKind::None}})
        EXPECT_EQ(PictureKindOfContent(c.bytes), c.kind);
}

TEST(ContentFitsKind, SameKindOrEitherMetafile) {
    EXPECT_TRUE(ContentFitsKind(PictureKind::Png, PictureKind::Png));
    EXPECT_FALSE(ContentFitsKind(PictureKind::Png, PictureKind::Bitmap));
    EXPECT_TRUE(ContentFitsKind(PictureKind::EnhancedMetafile, PictureKind::Metafile));
    EXPECT_TRUE(ContentFitsKind(PictureKind::Metafile, PictureKind::EnhancedMetafile));
    EXPECT_FALSE(ContentFitsKind(PictureKind::Tiff, PictureKind::Icon));
    EXPECT_FALSE(ContentFitsKind(PictureKind::None, PictureKind::None));
}

}  // namespace
