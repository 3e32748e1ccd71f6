// The slide preview under Wine: real windows, pictures decoded from fixture files, and the
// pixels on the screen.
#include "support/VistaplxApi.h"
#include "tests/windows/presenter/PresenterTestSupport.h"

#include <gtest/gtest.h>

#include <cwctype>

using namespace vx::support;
using namespace vx::test;

namespace {

constexpr std::uint32_t Black = 0x000000, Red = 0xFF0000, Blue = 0x0000FF, Green = 0x00FF00;

void WritePng(const std::filesystem::path& file, int width, int height, std::uint32_t rgb) {
    WriteSolidPicture(file, L"image/png", width, height, rgb);
}

class SlidePreview : public testing::Test {
protected:
    void SetUp() override {
        // Outer bounds; the client area is what the tests measure.
        preview_ = api_.CreateSlidePreviewForm(100, 80, 300, 500);
        ASSERT_NE(preview_, 0u);
        auto windows = ThreadWindowsOfClass(L"TSlidePreviewForm");
        ASSERT_EQ(windows.size(), 1u);
        window_ = windows.front();
    }
    void TearDown() override { api_.DestroySlidePreviewForm(preview_); }

    void Update(const std::wstring& caption, const std::filesystem::path& file) {
        api_.UpdateSlidePreviewForm(preview_, caption.c_str(), file.c_str());
    }
    // The colour in the middle of the client area.
    std::uint32_t Centre() {
        ScreenCapture capture(window_);
        return capture.At(capture.Width() / 2, capture.Height() / 2);
    }

    GdiplusForTests gdiplus_;
    VistaplxApi api_;
    ScratchFolder folder_;
    Handle preview_ = 0;
    HWND window_ = nullptr;
};

TEST_F(SlidePreview, CreatedVisibleAtTheBoundsBlackWithTheDesignCaption) {
    EXPECT_TRUE(::IsWindowVisible(window_));
    RECT outer{};
    ::GetWindowRect(window_, &outer);
    EXPECT_EQ(outer.left, 100);
    EXPECT_EQ(outer.top, 80);
    EXPECT_EQ(outer.right - outer.left, 300);
    EXPECT_EQ(outer.bottom - outer.top, 500);
    EXPECT_EQ(WindowText(window_), L"Slide Preview");
    const LONG style = ::GetWindowLongW(window_, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_FALSE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_EQ(::GetWindow(window_, GW_OWNER), nullptr);
    ScreenCapture capture(window_);
    for (auto [x, y] : {std::pair{0, 0}, {capture.Width() / 2, capture.Height() / 2}, {capture.Width() - 1, capture.Height() - 1}})
        EXPECT_EQ(capture.At(x, y), Black) << x << "," << y;
}

TEST_F(SlidePreview, WidePictureInATallWindowFillsTheWidthCentredWithBlackAboveAndBelow) {
    WritePng(folder_ / L"wide.png", 400, 100, Red);
    Update(L"Slide 1", folder_ / L"wide.png");
    EXPECT_EQ(WindowText(window_), L"Slide 1");
    ScreenCapture c(window_);
    const int w = c.Width(), h = c.Height();
    const int pictureHeight = w * 100 / 400, top = (h - pictureHeight) / 2;
    EXPECT_EQ(c.At(w / 2, h / 2), Red);
    EXPECT_EQ(c.At(2, h / 2), Red) << "full width";
    EXPECT_EQ(c.At(w - 3, h / 2), Red) << "full width";
    EXPECT_EQ(c.At(w / 2, top + 3), Red);
    EXPECT_EQ(c.At(w / 2, top + pictureHeight - 4), Red);
    EXPECT_EQ(c.At(w / 2, top - 3), Black) << "black above";
    EXPECT_EQ(c.At(w / 2, 2), Black);
    EXPECT_EQ(c.At(w / 2, top + pictureHeight + 3), Black) << "black below";
    EXPECT_EQ(c.At(w / 2, h - 2), Black);
}

TEST_F(SlidePreview, SmallPictureIsEnlargedKeepingItsProportions) {
    WritePng(folder_ / L"small.png", 10, 20, Blue);  // client about 290 x 470: the height bounds it
    Update(L"small", folder_ / L"small.png");
    ScreenCapture c(window_);
    const int w = c.Width(), h = c.Height();
    const int pictureWidth = h / 2, left = (w - pictureWidth) / 2;
    // Inside, away from the edges that smoothing blends with the black around.
    const int margin = h / 20 + 2;
    EXPECT_EQ(c.At(w / 2, margin), Blue) << "full height";
    EXPECT_EQ(c.At(w / 2, h - 1 - margin), Blue) << "full height";
    EXPECT_EQ(c.At(left + margin, h / 2), Blue);
    EXPECT_EQ(c.At(left + pictureWidth - 1 - margin, h / 2), Blue);
    EXPECT_EQ(c.At(left - 4, h / 2), Black) << "black left";
    EXPECT_EQ(c.At(left + pictureWidth + 4, h / 2), Black) << "black right";
    EXPECT_EQ(c.At(1, 1), Black);
}

struct FormatCase {
    const wchar_t* fileName;
    void (*write)(const std::filesystem::path&, std::uint32_t);
    friend void PrintTo(const FormatCase& c, std::ostream* out) { *out << std::filesystem::path(c.fileName).string(); }
};

class SlidePreviewFormats : public SlidePreview, public testing::WithParamInterface<FormatCase> {};

TEST_P(SlidePreviewFormats, LoadsAndShowsThePicture) {
    const FormatCase& format = GetParam();
    const auto file = folder_ / format.fileName;
    format.write(file, Green);
    Update(L"format", file);
    EXPECT_EQ(Centre(), Green);
    // The file was closed before the call returned: it can be opened for writing at once.
    vx::UniqueFileHandle writable(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(writable);
}

void PngFile(const std::filesystem::path& f, std::uint32_t rgb) { WriteSolidPicture(f, L"image/png", 64, 48, rgb); }
void BmpFile(const std::filesystem::path& f, std::uint32_t rgb) { WriteSolidPicture(f, L"image/bmp", 64, 48, rgb); }
void TifFile(const std::filesystem::path& f, std::uint32_t rgb) { WriteSolidPicture(f, L"image/tiff", 64, 48, rgb); }
void IcoFile(const std::filesystem::path& f, std::uint32_t rgb) { WriteSolidIcon(f, 32, rgb); }
void WmfFile(const std::filesystem::path& f, std::uint32_t rgb) { WriteSolidWindowsMetafile(f, 160, 120, rgb); }
void EmfFile(const std::filesystem::path& f, std::uint32_t rgb) { WriteSolidEnhancedMetafile(f, 160, 120, rgb); }

INSTANTIATE_TEST_SUITE_P(Kinds, SlidePreviewFormats,
                         testing::Values(FormatCase{L"slide.png", PngFile}, FormatCase{L"slide.BMP", BmpFile},
                                         FormatCase{L"slide.ico", IcoFile}, FormatCase{L"slide.wmf", WmfFile},
                                         FormatCase{L"slide.Emf", EmfFile}, FormatCase{L"slide.tif", TifFile},
                                         FormatCase{L"slide.TIFF", TifFile}),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             std::wstring name = info.param.fileName;
                             return std::string(name.begin() + 6, name.end());
                         });

// A file that exists but cannot be shown: the caption changes, the previous picture stays.
struct UnreadableCase {
    const wchar_t* fileName;
    void (*write)(const std::filesystem::path&);
    bool heldOpenForWriting;  // by a writer that lets others read and write
    friend void PrintTo(const UnreadableCase& c, std::ostream* out) {
        *out << std::filesystem::path(c.fileName).string();
    }
};

class SlidePreviewUnreadable : public SlidePreview, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(SlidePreviewUnreadable, LeavesThePreviousPictureAndShowsTheNewCaption) {
    const UnreadableCase& unreadable = GetParam();
    WritePng(folder_ / L"first.png", 40, 30, Red);
    Update(L"first", folder_ / L"first.png");
    ASSERT_EQ(Centre(), Red);
    const auto file = folder_ / unreadable.fileName;
    unreadable.write(file);
    vx::UniqueFileHandle writer;
    if (unreadable.heldOpenForWriting) {
        // The preview asks for no writers while it reads, so it cannot open the file.
        writer = vx::UniqueFileHandle(::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                    nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(writer);
    }
    Update(L"unreadable", file);
    EXPECT_EQ(WindowText(window_), L"unreadable");
    EXPECT_EQ(Centre(), Red);
}

void BlueGif(const std::filesystem::path& f) { WriteSolidPicture(f, L"image/gif", 40, 30, Blue); }
void BluePng(const std::filesystem::path& f) { WritePng(f, 40, 30, Blue); }
void TruncatedPng(const std::filesystem::path& f) { WriteBytes(f, {0x89, 'P', 'N', 'G', 1, 2, 3}); }
void EmptyFile(const std::filesystem::path& f) { WriteBytes(f, {}); }

INSTANTIATE_TEST_SUITE_P(
    Files, SlidePreviewUnreadable,
    testing::Values(UnreadableCase{L"other.gif", BlueGif, false},         // an extension not in the table
                    UnreadableCase{L"really-png.bmp", BluePng, false},    // content of another kind
                    UnreadableCase{L"broken.png", TruncatedPng, false},   // content that does not decode
                    UnreadableCase{L"empty.png", EmptyFile, false},
                    UnreadableCase{L"busy.png", BluePng, true}),          // cannot be opened for reading
    [](const testing::TestParamInfo<UnreadableCase>& info) {
        std::string name;
        for (wchar_t c : std::wstring(info.param.fileName)) name += std::iswalnum(c) ? static_cast<char>(c) : '_';
        return name;
    });

TEST_F(SlidePreview, MissingFileAndEmptyPathClearThePictureButSetTheCaption) {
    WritePng(folder_ / L"first.png", 40, 30, Red);
    Update(L"first", folder_ / L"first.png");
    ASSERT_EQ(Centre(), Red);
    Update(L"missing", folder_ / L"nothing-here.png");
    EXPECT_EQ(WindowText(window_), L"missing");
    EXPECT_EQ(Centre(), Black);

    Update(L"again", folder_ / L"first.png");
    ASSERT_EQ(Centre(), Red);
    api_.UpdateSlidePreviewForm(preview_, L"empty", L"");
    EXPECT_EQ(WindowText(window_), L"empty");
    EXPECT_EQ(Centre(), Black);

    Update(L"again", folder_ / L"first.png");
    api_.UpdateSlidePreviewForm(preview_, nullptr, nullptr);
    EXPECT_EQ(WindowText(window_), L"");
    EXPECT_EQ(Centre(), Black);
}

TEST_F(SlidePreview, SamePathAfterTheFileWasRewrittenShowsTheNewContent) {
    const auto file = folder_ / L"slide.png";
    WritePng(file, 40, 30, Red);
    Update(L"one", file);
    ASSERT_EQ(Centre(), Red);
    WritePng(file, 40, 30, Blue);
    Update(L"two", file);
    EXPECT_EQ(Centre(), Blue);
}

TEST_F(SlidePreview, AFileOthersOnlyReadIsReadAlongsideThem) {
    const auto first = folder_ / L"first.png", second = folder_ / L"second.png";
    WritePng(first, 40, 30, Red);
    WritePng(second, 40, 30, Blue);
    Update(L"one", first);
    ASSERT_EQ(Centre(), Red);
    // A reader that lets others read only: the preview reads alongside it.
    vx::UniqueFileHandle reader(
        ::CreateFileW(second.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(reader);
    Update(L"shared", second);
    EXPECT_EQ(Centre(), Blue);
}

TEST(SlidePreviewHandles, ZeroUnknownAndDestroyedHandlesDoNothing) {
    VistaplxApi api;
    api.DestroySlidePreviewForm(0);
    api.UpdateSlidePreviewForm(0, L"x", L"");
    const Handle preview = api.CreateSlidePreviewForm(0, 0, 200, 200);
    ASSERT_NE(preview, 0u);
    HWND window = ThreadWindowsOfClass(L"TSlidePreviewForm").at(0);
    api.UpdateSlidePreviewForm(preview + 1, L"not mine", L"");
    api.DestroySlidePreviewForm(preview + 1);
    api.UpdateSlidePreviewForm(reinterpret_cast<Handle>(window), L"a window handle", L"");
    EXPECT_EQ(WindowText(window), L"Slide Preview");
    api.DestroySlidePreviewForm(preview);
    EXPECT_FALSE(::IsWindow(window));
    api.UpdateSlidePreviewForm(preview, L"destroyed", L"");
    api.DestroySlidePreviewForm(preview);
    EXPECT_TRUE(ThreadWindowsOfClass(L"TSlidePreviewForm").empty());
}

TEST(SlidePreviewHandles, SeveralPreviewsLiveAtOnce) {
    VistaplxApi api;
    const Handle a = api.CreateSlidePreviewForm(0, 0, 200, 200), b = api.CreateSlidePreviewForm(300, 0, 200, 200);
    ASSERT_NE(a, b);
    auto windows = ThreadWindowsOfClass(L"TSlidePreviewForm");
    ASSERT_EQ(windows.size(), 2u);
    api.UpdateSlidePreviewForm(b, L"second", L"");
    api.DestroySlidePreviewForm(a);
    windows = ThreadWindowsOfClass(L"TSlidePreviewForm");
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(WindowText(windows[0]), L"second");
    api.DestroySlidePreviewForm(b);
}

}  // namespace
