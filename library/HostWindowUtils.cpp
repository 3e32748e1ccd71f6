// Host window utilities: slide-show window handle and placement, foreground switch, box
// fitting, sync group identifiers and text measurement.
// Not built yet: every export gives its neutral result.
#include "common/ExportAbi.h"

#include <windows.h>

using namespace vx;

VX_EXPORT ExportResult GetSSWHandle(VARIANT* /*slideShowWindow*/) { return 0; }
VX_EXPORT void SetVistaplexExtents(VARIANT* /*slideShowWindow*/, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
VX_EXPORT void SwitchToWindow(HWND) {}
VX_EXPORT void FitInBox(float, float, float, float, float*, float*) {}
VX_EXPORT void CreateNewSyncGroupId(char*) {}
VX_EXPORT ExportResult GetTextWidth(const wchar_t*, const wchar_t*, std::int32_t) { return 0; }
