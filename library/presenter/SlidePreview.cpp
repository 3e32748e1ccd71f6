// The slide preview: a black form whose picture box shows a picture file scaled to fit and
// centred. Pictures are decoded by GDI+ from a copy of the file held in memory.
#include "library/VistaplxExports.h"
#include "common/GdiplusSession.h"
#include "common/Raii.h"
#include "common/WinFile.h"
#include "common/WinText.h"
#include "library/files/FileHelpers.h"
#include "library/presenter/PresenterRules.h"
#include "library/presenter/PresenterWindows.h"

#include <shlwapi.h>
#include <gdiplus.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vx::presenter {
namespace {

namespace gp = Gdiplus::DllExports;

constexpr int DesignClientWidth = 614;
constexpr int DesignClientHeight = 459;

void DisposeImageQuietly(Gdiplus::GpImage* image) noexcept { gp::GdipDisposeImage(image); }
void DeleteGraphicsQuietly(Gdiplus::GpGraphics* graphics) noexcept { gp::GdipDeleteGraphics(graphics); }
using UniqueImage = UniqueAny<NullIsInvalid<Gdiplus::GpImage*, DisposeImageQuietly>>;
using UniqueGraphics = UniqueAny<NullIsInvalid<Gdiplus::GpGraphics*, DeleteGraphicsQuietly>>;

// A decoded picture. GDI+ may read its source again while drawing, so the in-memory copy of
// the file stays with the image.
struct Picture {
    ComPtr<IStream> source;
    UniqueImage image;
};

std::optional<Picture> LoadPicture(const std::wstring& path, PictureKind kind) {
    if (kind == PictureKind::None) return std::nullopt;
    // Read whole with others allowed to read but not to write it, and closed before anything else.
    std::string bytes;
    if (!ReadWholeFile(path.c_str(), FILE_SHARE_READ, bytes)) return std::nullopt;
    const std::span<const std::uint8_t> content(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (!ContentFitsKind(PictureKindOfContent(content), kind)) return std::nullopt;
    Picture picture;
    picture.source = AttachComPtr(::SHCreateMemStream(content.data(), static_cast<UINT>(content.size())));
    if (!picture.source) return std::nullopt;
    if (gp::GdipLoadImageFromStream(picture.source.get(), picture.image.put()) != Gdiplus::Ok) return std::nullopt;
    UINT width = 0, height = 0;
    if (gp::GdipGetImageWidth(picture.image.get(), &width) != Gdiplus::Ok ||
        gp::GdipGetImageHeight(picture.image.get(), &height) != Gdiplus::Ok || width == 0 || height == 0)
        return std::nullopt;
    return picture;
}

class TSlidePreviewForm {
public:
    explicit TSlidePreviewForm(const wchar_t* className)
        : model_(u"SlidePreviewForm", u"Slide Preview",
                 {{u"SlideImage", ControlKind::Image, u"", 0, 0, DesignClientWidth, DesignClientHeight, u"", u""}}) {
        window_ = CreateFormWindow(className, model_.form().caption, DesignClientWidth, DesignClientHeight, this);
    }
    TSlidePreviewForm(const TSlidePreviewForm&) = delete;
    TSlidePreviewForm& operator=(const TSlidePreviewForm&) = delete;

    bool Created() const noexcept { return window_ && gdiplus_; }
    HWND Window() const noexcept { return window_.get(); }

    void Update(const std::u16string& caption, const std::u16string& picturePath) {
        ::SetWindowTextW(window_.get(), AsWide(caption));
        const std::wstring path = ToWide(picturePath);
        if (!path.empty() && files::FileExists(path.c_str())) {
            std::optional<Picture> loaded = LoadPicture(path, PictureKindOf(picturePath));
            if (!loaded) return;  // the previous picture stays
            picture_ = std::move(loaded);
        } else {
            picture_.reset();
        }
        ::InvalidateRect(window_.get(), nullptr, TRUE);
    }

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_PAINT: {
                const PaintDc dc(window);
                PaintSlideImage(window, dc.get());
                return 0;
            }
            case WM_ERASEBKGND:
                PaintBackground(window, reinterpret_cast<HDC>(wParam));
                return 1;
            case WM_PRINTCLIENT:
                PaintBackground(window, reinterpret_cast<HDC>(wParam));
                PaintSlideImage(window, reinterpret_cast<HDC>(wParam));
                return 0;
            case WM_SIZE:
                ::InvalidateRect(window, nullptr, TRUE);  // the picture is placed anew in the new size
                return 0;
            default:
                return ::DefWindowProcW(window, message, wParam, lParam);
        }
    }

private:
    static RECT ClientRect(HWND window) {
        RECT client{};
        ::GetClientRect(window, &client);
        return client;
    }

    static void PaintBackground(HWND window, HDC dc) {
        const RECT client = ClientRect(window);
        ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }

    // The picture box fills the client area; the form's black background shows around the picture.
    void PaintSlideImage(HWND window, HDC dc) const {
        if (!picture_) return;
        UINT width = 0, height = 0;
        gp::GdipGetImageWidth(picture_->image.get(), &width);
        gp::GdipGetImageHeight(picture_->image.get(), &height);
        const RECT client = ClientRect(window);
        const ScreenRect place = FitPicture(static_cast<int>(width), static_cast<int>(height), client.right, client.bottom);
        UniqueGraphics graphics;
        if (gp::GdipCreateFromHDC(dc, graphics.put()) != Gdiplus::Ok) return;
        gp::GdipSetInterpolationMode(graphics.get(), Gdiplus::InterpolationModeHighQualityBicubic);
        gp::GdipSetPixelOffsetMode(graphics.get(), Gdiplus::PixelOffsetModeHalf);
        gp::GdipDrawImageRectI(graphics.get(), picture_->image.get(), place.left, place.top, place.width, place.height);
    }

    // A preview still open when the library unloads shuts GDI+ down inside the loader lock.
    GdiplusSession gdiplus_{GdiplusSession::BackgroundWork::HostMessageLoop};
    FormModel model_;
    std::optional<Picture> picture_;
    UniqueHwnd window_;  // last: destroyed first, while everything its messages use still exists
};

// Module state of this file: the form class, then the live previews (destroyed before the class).
ModuleWindowClass SlidePreviewClass(L"TSlidePreviewForm", RoutedWindowProc<TSlidePreviewForm>, nullptr);
LiveForms<TSlidePreviewForm> SlidePreviews;

}  // namespace
}  // namespace vx::presenter

using namespace vx;
using namespace vx::presenter;

ObjectHandleResult vx::body::CreateSlidePreviewForm(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    auto form = std::make_unique<TSlidePreviewForm>(SlidePreviewClass.Name());
    if (!form->Created()) return ObjectHandle(0);
    SetFormBounds(form->Window(), left, top, width, height);
    ::ShowWindow(form->Window(), SW_SHOW);
    return ObjectHandle(SlidePreviews.Add(std::move(form)));
}

void vx::body::UpdateSlidePreviewForm(std::uint64_t preview, const wchar_t* caption, const wchar_t* pictureFile) {
    if (TSlidePreviewForm* form = SlidePreviews.Find(preview)) form->Update(FromWide(caption), FromWide(pictureFile));
}

void vx::body::DestroySlidePreviewForm(std::uint64_t preview) {
    SlidePreviews.Destroy(preview);
}
