#pragma once
// Where the monitor table comes from, on Windows: the monitor order file and the system's
// monitors. Shared by the library's monitor table and the remote control.
#include "library/monitors/MonitorOrder.h"

#include <optional>
#include <string>
#include <vector>

namespace vx::monitors {

// The order file read and parsed; nothing when it is missing or cannot be read (a link counts
// when its target exists).
std::optional<MonitorOrder> ReadMonitorOrderFile(const std::u16string& path);

// The system's monitors, ordered as OrderSystemMonitors says.
std::vector<MonitorEntry> SystemMonitorsInOrder();

// The monitors as the library's table lists them: the order file's entries below the
// application-data folder, else the system's. The folder is not created.
std::vector<MonitorEntry> MonitorsInTableOrder();

}  // namespace vx::monitors
