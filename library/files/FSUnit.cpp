// File-system helpers and Unicode INI files. Not built yet: every export gives its neutral result.
#include "common/ExportAbi.h"

using namespace vx;

VX_EXPORT void LChDir(const wchar_t*) {}
VX_EXPORT void LMkDir(const wchar_t*) {}
VX_EXPORT void LForceMkDir(const wchar_t*) {}
VX_EXPORT ExportResult LCurDir(wchar_t*) { return 0; }
VX_EXPORT ExportResult LFolderExists(const wchar_t*) { return Bool16(false); }
VX_EXPORT ExportResult LFileExists(const wchar_t*) { return Bool16(false); }
VX_EXPORT void LDeleteFile(const wchar_t*) {}
VX_EXPORT void CreateUnicodeIniFile(const wchar_t*) {}
