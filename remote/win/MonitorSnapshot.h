#pragma once
// Pictures of monitors: the screen copied at the snapshot size and encoded as PNG by GDI+.
#include "common/GdiplusSession.h"
#include "common/Raii.h"
#include "library/monitors/MonitorOrder.h"

#include <windows.h>

#include <optional>
#include <string>

namespace vx::remote {

// Pictures need a vx::GdiplusSession (one per process, created before pictures are taken).

// The PNG bytes of a bitmap; nothing when GDI+ cannot encode it.
std::optional<std::string> EncodePng(HBITMAP bitmap);

// The monitor's area of the screen at most kSnapshotWidth wide, with its proportions: the bitmap
// and its pixels (32-bit rows, top down), with this program's own windows covered in grey.
// Copied without CAPTUREBLT, which would make the mouse
// pointer flicker on the monitors while the copy is taken.
struct MonitorCopy {
    UniqueHbitmap bitmap;
    std::string pixels;
};
std::optional<MonitorCopy> CopyMonitor(const monitors::MonitorEntry& monitor);

// The same copy as PNG.
std::optional<std::string> MonitorSnapshotPng(const monitors::MonitorEntry& monitor);

}  // namespace vx::remote
