// The monitor table: monitors in the user's order, from MonitorOrder.ini or from the system.
// Not built yet: the table stays empty and every export gives its neutral result.
#include "common/ExportAbi.h"
#include "library/LibraryUnits.h"

namespace vx::monitors {
void CreateMonitorTable() {}
void FreeMonitorTable() {}
}  // namespace vx::monitors

using namespace vx;

#undef GetMonitorInfo  // the export, not the system's GetMonitorInfoW

VX_EXPORT ExportResult GetMonitorCount() { return 0; }
VX_EXPORT void GetMonitorInfo(std::int32_t, std::int32_t*, std::int32_t*, std::int32_t*, std::int32_t*) {}
VX_EXPORT ExportResult GetVirtualWidth() { return 0; }
VX_EXPORT ExportResult GetVirtualHeight() { return 0; }
