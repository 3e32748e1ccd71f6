// The monitor-number overlay. Not built yet: the export does nothing.
#include "common/ExportAbi.h"

VX_EXPORT void ShowMonitorNumbers(std::int32_t) {}
