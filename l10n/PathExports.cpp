// The library's folder and path exports. Not built yet: each gives its neutral result.
#include "common/ExportAbi.h"

using namespace vx;

VX_EXPORT ExportResult GetMessagesFolder(wchar_t*) { return 0; }
VX_EXPORT ExportResult UserAppDataFolder(wchar_t*) { return 0; }
VX_EXPORT ExportResult RelativePath(const wchar_t*, const wchar_t*, wchar_t*) { return 0; }
