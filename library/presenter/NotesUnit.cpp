// The notes view. Not built yet: every export gives its neutral result.
#include "common/ExportAbi.h"

using namespace vx;

VX_EXPORT ExportResult CreateNotesView(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 0; }
VX_EXPORT void DestroyNotesView(std::uint64_t) {}
VX_EXPORT void SetNotesTitle(std::uint64_t, const wchar_t*) {}
VX_EXPORT void SetNotesText(std::uint64_t, const wchar_t*) {}
VX_EXPORT void ShowNotesView(std::uint64_t) {}
VX_EXPORT void HideNotesView(std::uint64_t) {}
