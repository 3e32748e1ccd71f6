// The open, save and insert-movie dialogs. Not built yet: each returns 0, as when cancelled.
#include "common/ExportAbi.h"

using namespace vx;

VX_EXPORT ExportResult FileOpenDialog(wchar_t*) { return 0; }
VX_EXPORT ExportResult FileSaveDialog(wchar_t*) { return 0; }
VX_EXPORT ExportResult InsertMovieDialog(wchar_t*) { return 0; }
