#include "remote/win/MonitorSnapshot.h"

#include "common/Raii.h"
#include "remote/core/Answers.h"

#include <objidl.h>
#include <gdiplus.h>

#include <vector>

namespace vx::remote {
namespace {

std::optional<CLSID> PngEncoder() {
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return std::nullopt;
    std::vector<std::byte> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok) return std::nullopt;
    for (UINT i = 0; i < count; ++i)
        if (std::wstring_view(encoders[i].MimeType) == L"image/png") return encoders[i].Clsid;
    return std::nullopt;
}

BOOL CALLBACK AddOwnWindow(HWND window, LPARAM areas) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    RECT bounds{};
    if (process == ::GetCurrentProcessId() && ::IsWindowVisible(window) && !::IsIconic(window) &&
        ::GetWindowRect(window, &bounds))
        reinterpret_cast<std::vector<Area>*>(areas)->push_back(Area{bounds.left, bounds.top, bounds.right, bounds.bottom});
    return TRUE;
}

// Where this program's own windows are on the screen.
std::vector<Area> OwnWindowAreas() {
    std::vector<Area> areas;
    ::EnumWindows(AddOwnWindow, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

// The program's windows show the pairing address and new keys: they are covered in every picture
// it serves, also where the system does not leave windows out of screen copies as asked.
void CoverOwnWindows(HDC picture, const monitors::MonitorEntry& monitor, PictureSize size) {
    const Area screen{monitor.Left, monitor.Top, monitor.Left + monitor.Width, monitor.Top + monitor.Height};
    const HBRUSH cover = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    for (const Area& window : OwnWindowAreas())
        if (const std::optional<Area> area = AreaInPicture(screen, window, size)) {
            const RECT covered{area->left, area->top, area->right, area->bottom};
            ::FillRect(picture, &covered, cover);
        }
}

}  // namespace

std::optional<std::string> EncodePng(HBITMAP bitmap) {
    static const std::optional<CLSID> encoder = PngEncoder();
    if (!encoder) return std::nullopt;
    ComPtr<IStream> stream;
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, stream.put()))) return std::nullopt;
    {
        Gdiplus::Bitmap picture(bitmap, nullptr);
        if (picture.GetLastStatus() != Gdiplus::Ok || picture.Save(stream.get(), &*encoder, nullptr) != Gdiplus::Ok)
            return std::nullopt;
    }
    STATSTG stat{};
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > 64u * 1024 * 1024) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(stat.cbSize.QuadPart), '\0');
    const LARGE_INTEGER start{};
    ULONG read = 0;
    if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)) ||
        FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size())
        return std::nullopt;
    return bytes;
}

std::optional<MonitorCopy> CopyMonitor(const monitors::MonitorEntry& monitor) {
    const PictureSize size = SnapshotSize(monitor.Width, monitor.Height);
    UniqueWindowDc screen(nullptr);
    if (!screen) return std::nullopt;
    UniqueMemoryDc memory(::CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.width;
    info.bmiHeader.biHeight = -size.height;  // top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    MonitorCopy copy{UniqueHbitmap(::CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0)), {}};
    if (!memory || !copy.bitmap || !bits) return std::nullopt;
    {
        SelectedObject selected(memory.get(), copy.bitmap.get());
        ::SetStretchBltMode(memory.get(), HALFTONE);
        ::SetBrushOrgEx(memory.get(), 0, 0, nullptr);
        if (!::StretchBlt(memory.get(), 0, 0, size.width, size.height, screen.get(), monitor.Left, monitor.Top,
                          monitor.Width, monitor.Height, SRCCOPY))
            return std::nullopt;
        CoverOwnWindows(memory.get(), monitor, size);
    }
    ::GdiFlush();
    copy.pixels.assign(static_cast<const char*>(bits), static_cast<std::size_t>(size.width) * size.height * 4);
    return copy;
}

std::optional<std::string> MonitorSnapshotPng(const monitors::MonitorEntry& monitor) {
    const std::optional<MonitorCopy> copy = CopyMonitor(monitor);
    if (!copy) return std::nullopt;
    return EncodePng(copy->bitmap.get());
}

}  // namespace vx::remote
