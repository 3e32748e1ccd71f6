#pragma once
// Pictures of monitors: the screen copied at the snapshot size and encoded as PNG by GDI+.
#include "common/Raii.h"
#include "library/monitors/MonitorOrder.h"

#include <windows.h>

#include <optional>
#include <string>

namespace vx::remote {

// GDI+ for the life of the object (one per process, created before pictures are taken).
class GdiplusSession {
public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    explicit operator bool() const noexcept { return token_ != 0; }

private:
    ULONG_PTR token_ = 0;
};

// The PNG bytes of a bitmap; nothing when GDI+ cannot encode it.
std::optional<std::string> EncodePng(HBITMAP bitmap);

// The monitor's area of the screen at most kSnapshotWidth wide, with its proportions: the bitmap
// and its pixels (32-bit rows, top down). Copied without CAPTUREBLT, which would make the mouse
// pointer flicker on the monitors while the copy is taken.
struct MonitorCopy {
    UniqueHbitmap bitmap;
    std::string pixels;
};
std::optional<MonitorCopy> CopyMonitor(const monitors::MonitorEntry& monitor);

// The same copy as PNG.
std::optional<std::string> MonitorSnapshotPng(const monitors::MonitorEntry& monitor);

}  // namespace vx::remote
