// The slide preview. Not built yet: every export gives its neutral result.
#include "common/ExportAbi.h"

using namespace vx;

VX_EXPORT ExportResult CreateSlidePreviewForm(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 0; }
VX_EXPORT void UpdateSlidePreviewForm(std::uint64_t, const wchar_t*, const wchar_t*) {}
VX_EXPORT void DestroySlidePreviewForm(std::uint64_t) {}
