// The library's message exports. Not built yet: each gives its neutral result.
#include "common/ExportAbi.h"

#include <windows.h>

using namespace vx;

VX_EXPORT ExportResult ShowMessageDialog(std::int32_t, HWND, const wchar_t*, const wchar_t*, std::int32_t, std::int32_t) { return 0; }
VX_EXPORT ExportResult FormatMessageDialog(std::int32_t, HWND, const wchar_t*, const wchar_t*, const wchar_t*, std::int32_t, std::int32_t) { return 0; }
VX_EXPORT ExportResult GetLocaleCaptionWS(std::int32_t, std::int32_t, const wchar_t*, wchar_t*) { return 0; }
VX_EXPORT ExportResult FormatLocaleCaptionWS(std::int32_t, std::int32_t, const wchar_t*, wchar_t*, const wchar_t*, const wchar_t*) { return 0; }
