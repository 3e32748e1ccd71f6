// Host window utilities: slide-show window handle and placement, foreground switch, box
// fitting, sync group identifiers and text measurement.
#include "library/VistaplxExports.h"
#include "common/HostAutomation.h"
#include "common/Raii.h"
#include "common/SlideShowWindowInterface.h"
#include "common/WinText.h"
#include "library/WindowGeometry.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

using namespace vx;

namespace vx::windowutils {
namespace {

// The interface in the variant, dispatch or unknown, held directly or by reference; the copy is
// the library's own reference and leaves the caller's variant as it was.
ComPtr<IUnknown> ObjectOfVariant(VARIANT* slideShowWindow) {
    if (!slideShowWindow) return {};
    UniqueVariant own;
    if (FAILED(::VariantCopyInd(own.get(), slideShowWindow))) return {};
    const VARIANT& content = *own.get();
    IUnknown* object = nullptr;
    if (content.vt == VT_DISPATCH) object = content.pdispVal;
    if (content.vt == VT_UNKNOWN) object = content.punkVal;
    if (!object) return {};
    return ComPtr<IUnknown>(object);
}

std::uint64_t SlideShowWindowHandle(VARIANT* slideShowWindow) {
    const ComPtr<IUnknown> object = ObjectOfVariant(slideShowWindow);
    if (!object) return 0;
    ComPtr<host::ISlideShowWindow> window;
    if (FAILED(object.query(host::kSlideShowWindowIid, window)) || !window) return 0;
    std::int32_t handle = 0;
    if (FAILED(window->get_HWND(&handle))) return 0;
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(handle));  // sign-extended
}

void BringToForeground(HWND wnd) {
    const HWND foreground = ::GetForegroundWindow();
    if (wnd == foreground) return;
    const DWORD foregroundThread = ::GetWindowThreadProcessId(foreground, nullptr);
    const DWORD windowThread = ::GetWindowThreadProcessId(wnd, nullptr);
    if (foregroundThread == windowThread) {
        ::SetForegroundWindow(wnd);
    } else {
        ::AttachThreadInput(foregroundThread, windowThread, TRUE);
        ::SetForegroundWindow(wnd);
        ::AttachThreadInput(foregroundThread, windowThread, FALSE);
    }
    ::ShowWindow(wnd, ::IsIconic(wnd) ? SW_RESTORE : SW_SHOW);
}

std::int32_t MeasureTextWidth(const std::u16string& text, const std::u16string& fontName, std::int32_t points) {
    UniqueMemoryDc surface(::CreateCompatibleDC(nullptr));
    if (!surface) return 0;
    int pixelsPerInch = 0;
    {
        UniqueWindowDc screen(nullptr);
        if (!screen) return 0;
        pixelsPerInch = ::GetDeviceCaps(screen.get(), LOGPIXELSY);
    }
    UniqueHbitmap bitmap(::CreateCompatibleBitmap(surface.get(), 1, 1));
    if (!bitmap) return 0;
    SelectedObject selectedBitmap(surface.get(), bitmap.get());

    LOGFONTW font{};
    font.lfHeight = -::MulDiv(points, pixelsPerInch, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    // An empty name leaves the face to the font mapper; a longer name than LOGFONT holds is cut.
    const std::size_t nameLength = std::min<std::size_t>(fontName.size(), LF_FACESIZE - 1);
    std::memcpy(font.lfFaceName, fontName.data(), nameLength * sizeof(wchar_t));
    UniqueHfont hfont(::CreateFontIndirectW(&font));
    if (!hfont) return 0;
    SelectedObject selectedFont(surface.get(), hfont.get());

    SIZE extent{};
    if (!::GetTextExtentPoint32W(surface.get(), AsWide(text), static_cast<int>(text.size()), &extent)) return 0;
    return extent.cx;
}

}  // namespace
}  // namespace vx::windowutils

WindowHandleResult vx::body::GetSSWHandle(VARIANT* slideShowWindow) {
    return WindowHandle(windowutils::SlideShowWindowHandle(slideShowWindow));
}

void vx::body::SetVistaplexExtents(VARIANT* slideShowWindow, std::int32_t left, std::int32_t top, std::int32_t width,
                                   std::int32_t height) {
    const HWND wnd = reinterpret_cast<HWND>(windowutils::SlideShowWindowHandle(slideShowWindow));
    ::SetWindowPos(wnd, nullptr, left, top, width, height, SWP_NOZORDER);
}

void vx::body::SwitchToWindow(HWND wnd) {
    windowutils::BringToForeground(wnd);
}

void vx::body::FitInBox(float contentWidth, float contentHeight, float boxWidth, float boxHeight, float* fittedWidth,
                        float* fittedHeight) {
    const windowutils::FittedSize fitted = windowutils::FitInBox(contentWidth, contentHeight, boxWidth, boxHeight);
    if (fittedWidth) *fittedWidth = fitted.Width;
    if (fittedHeight) *fittedHeight = fitted.Height;
}

void vx::body::CreateNewSyncGroupId(char* buffer) {
    if (!buffer) return;
    GUID guid{};
    ::CoCreateGuid(&guid);  // the result is not checked
    windowutils::GuidFields fields{guid.Data1, guid.Data2, guid.Data3, {}};
    std::memcpy(fields.Data4.data(), guid.Data4, sizeof guid.Data4);
    // All 38 characters are ASCII: in any ANSI code page each is the byte of the same value.
    const std::string text = windowutils::FormatGuidText(fields);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}

Int32Result vx::body::GetTextWidth(const wchar_t* text, const wchar_t* fontName, std::int32_t points) {
    return Int32(windowutils::MeasureTextWidth(FromWide(text), FromWide(fontName), points));
}
