#pragma once
// Helpers of the presenter window tests: finding the library's forms, letting them paint,
// capturing their client area from the screen, and writing picture fixtures.
#include "common/GdiplusSession.h"
#include "common/Raii.h"
#include "tests/support/GdiObjects.h"
#include "tests/support/MessageBoxWatcher.h"

#include <gdiplus.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace vx::test {

// The top-level windows of this thread with the given class, in creation order.
inline std::vector<HWND> ThreadWindowsOfClass(const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        std::vector<HWND> found;
    } search{className, {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t name[64] = {};
            ::GetClassNameW(window, name, 64);
            if (std::wstring(name) == s->className) s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Dispatches this thread's messages for a while, so windows paint and reach the screen.
inline void PumpMessages(DWORD milliseconds = 300) {
    const ULONGLONG end = ::GetTickCount64() + milliseconds;
    do {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(10);
    } while (::GetTickCount64() < end);
}

inline std::wstring WindowText(HWND window) {
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

// The process's USER objects. Where GetGuiResources does not count, the windows of this thread
// and all their descendants are counted instead.
inline std::size_t UserObjectCount() {
    if (DWORD count = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS)) return count;
    std::size_t windows = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            auto* n = reinterpret_cast<std::size_t*>(param);
            ++*n;
            ::EnumChildWindows(
                window, [](HWND, LPARAM p) -> BOOL { return ++*reinterpret_cast<std::size_t*>(p), TRUE; }, param);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The client area of a window as it is on the screen, as 0x00RRGGBB pixels.
class ScreenCapture {
public:
    explicit ScreenCapture(HWND window) {
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpMessages();
        RECT client{};
        ::GetClientRect(window, &client);
        POINT origin{0, 0};
        ::ClientToScreen(window, &origin);
        width_ = client.right;
        height_ = client.bottom;
        pixels_ = ScreenPixels({origin.x, origin.y, origin.x + width_, origin.y + height_});
        if (pixels_.empty()) throw std::runtime_error("no capture surface");
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t At(int x, int y) const { return pixels_.at(static_cast<std::size_t>(y) * width_ + x); }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// GDI+ started for the lifetime of a test's fixture writer.
class GdiplusForTests : public GdiplusSession {
public:
    GdiplusForTests() {
        if (!*this) throw std::runtime_error("GDI+");
    }
};

// Writes a picture of one colour (0x00RRGGBB) with a GDI+ encoder, chosen by MIME type.
inline void WriteSolidPicture(const std::filesystem::path& file, const wchar_t* mimeType, int width, int height,
                              std::uint32_t rgb) {
    namespace gp = Gdiplus::DllExports;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFF000000u | rgb);
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (gp::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                      reinterpret_cast<BYTE*>(pixels.data()), &bitmap) != Gdiplus::Ok)
        throw std::runtime_error("bitmap");
    UINT count = 0, size = 0;
    gp::GdipGetImageEncodersSize(&count, &size);
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    gp::GdipGetImageEncoders(count, size, codecs);
    Gdiplus::GpStatus status = Gdiplus::UnknownImageFormat;
    for (UINT i = 0; i < count; ++i)
        if (std::wstring(codecs[i].MimeType) == mimeType)
            status = gp::GdipSaveImageToFile(bitmap, file.c_str(), &codecs[i].Clsid, nullptr);
    gp::GdipDisposeImage(bitmap);
    if (status != Gdiplus::Ok) throw std::runtime_error("encoder failed");
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    UniqueFileHandle out(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    if (!out || !::WriteFile(out.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        throw std::runtime_error("write failed");
}

inline void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// An icon file of one 32-bit image of one colour, written byte by byte.
inline void WriteSolidIcon(const std::filesystem::path& file, int size, std::uint32_t rgb) {
    const std::uint32_t pixelBytes = size * size * 4, maskBytes = ((size + 31) / 32) * 4 * size;
    std::vector<std::uint8_t> b;
    Put16(b, 0), Put16(b, 1), Put16(b, 1);  // ICONDIR: reserved, type icon, one image
    b.push_back(static_cast<std::uint8_t>(size)), b.push_back(static_cast<std::uint8_t>(size));
    b.push_back(0), b.push_back(0);  // no palette, reserved
    Put16(b, 1), Put16(b, 32);       // planes, bits per pixel
    Put32(b, 40 + pixelBytes + maskBytes), Put32(b, 6 + 16);
    Put32(b, 40), Put32(b, size), Put32(b, size * 2);  // BITMAPINFOHEADER: height covers the mask too
    Put16(b, 1), Put16(b, 32), Put32(b, 0), Put32(b, pixelBytes + maskBytes);
    Put32(b, 0), Put32(b, 0), Put32(b, 0), Put32(b, 0);
    for (int i = 0; i < size * size; ++i) Put32(b, 0xFF000000u | rgb);
    b.insert(b.end(), maskBytes, 0);  // every pixel opaque
    WriteBytes(file, b);
}

// Draws one filled rectangle of the given size on a metafile DC.
inline void DrawSolidRectangle(HDC dc, int width, int height, std::uint32_t rgb) {
    UniqueHbrush brush(::CreateSolidBrush(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)));
    SelectedObject selectedBrush(dc, brush.get());
    SelectedObject selectedPen(dc, ::GetStockObject(NULL_PEN));
    ::Rectangle(dc, 0, 0, width + 1, height + 1);
}

inline void WriteSolidEnhancedMetafile(const std::filesystem::path& file, int width, int height, std::uint32_t rgb) {
    UniqueWindowDc screen(nullptr);
    // The frame in 0.01 mm units, from the reference device's pixel size.
    const int mmX = ::GetDeviceCaps(screen.get(), HORZSIZE), mmY = ::GetDeviceCaps(screen.get(), VERTSIZE);
    const int pxX = ::GetDeviceCaps(screen.get(), HORZRES), pxY = ::GetDeviceCaps(screen.get(), VERTRES);
    RECT frame{0, 0, width * mmX * 100 / pxX, height * mmY * 100 / pxY};
    HDC dc = ::CreateEnhMetaFileW(screen.get(), file.c_str(), &frame, nullptr);
    if (!dc) throw std::runtime_error("metafile");
    DrawSolidRectangle(dc, width, height, rgb);
    ::DeleteEnhMetaFile(::CloseEnhMetaFile(dc));
}

// A placeable Windows metafile: the 22-byte header with its bounds, then the metafile records.
inline void WriteSolidWindowsMetafile(const std::filesystem::path& file, int width, int height, std::uint32_t rgb) {
    HDC dc = ::CreateMetaFileW(nullptr);
    if (!dc) throw std::runtime_error("metafile");
    ::SetWindowOrgEx(dc, 0, 0, nullptr);
    ::SetWindowExtEx(dc, width, height, nullptr);
    DrawSolidRectangle(dc, width, height, rgb);
    HMETAFILE metafile = ::CloseMetaFile(dc);
    const UINT size = ::GetMetaFileBitsEx(metafile, 0, nullptr);
    std::vector<std::uint8_t> records(size);
    ::GetMetaFileBitsEx(metafile, size, records.data());
    ::DeleteMetaFile(metafile);
    std::vector<std::uint8_t> b;
    Put32(b, 0x9AC6CDD7u);
    Put16(b, 0);
    Put16(b, 0), Put16(b, 0), Put16(b, width), Put16(b, height);  // bounds in metafile units
    Put16(b, 96);                                                  // units per inch: one unit per pixel
    Put32(b, 0);
    std::uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i) checksum ^= static_cast<std::uint16_t>(b[2 * i] | (b[2 * i + 1] << 8));
    Put16(b, checksum);
    b.insert(b.end(), records.begin(), records.end());
    WriteBytes(file, b);
}

// A folder of the test's own under the temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        wchar_t base[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, base);
        path_ = std::filesystem::path(base) / (L"vxpresenter" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
                                               std::to_wstring(::GetTickCount64()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const wchar_t* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace vx::test
