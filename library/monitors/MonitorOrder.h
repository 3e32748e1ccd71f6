#pragma once
// The order of the monitor table: read from the monitor order file, or made from the system's
// monitors with the primary one first; the number clamping of GetMonitorInfo; the file's path.
#include "library/monitors/ProfileFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx::monitors {

struct MonitorEntry {
    std::int32_t MonitorNum = 0;  // file: its MonitorNum key; system: position in the enumeration
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    friend bool operator==(const MonitorEntry&, const MonitorEntry&) = default;
};

// Sections read from a monitor order file at most: a MonitorCount beyond it reads as this many,
// so a mistyped count cannot exhaust memory or create millions of overlay windows.
constexpr std::int32_t MaxMonitorOrderEntries = 1024;

struct MonitorOrder {
    std::int32_t VirtualWidth = 0;
    std::int32_t VirtualHeight = 0;
    std::vector<MonitorEntry> Monitors;
};

// "Configuration" gives MonitorCount, Width and Height; sections "Monitor1".."MonitorN" the
// entries, each key defaulting to 0 except MonitorNum (section number minus 1).
MonitorOrder ReadMonitorOrder(const ProfileFile& file);

// The system's monitors in enumeration order (MonitorNum = position) reordered: the first one
// whose top-left corner is at 0, 0 (else position 0) comes first, the others follow in order.
std::vector<MonitorEntry> OrderSystemMonitors(const std::vector<MonitorEntry>& enumerated);

// The 1-based position that GetMonitorInfo reports for a number: past the end reads as the last,
// below 1 as the first. The table must not be empty.
std::size_t ClampMonitorNumber(std::int32_t number, std::size_t count) noexcept;

// The folder of the monitor order file below the application-data folder (the product's settings
// folder), and the file itself; both empty when the application-data folder is unknown.
std::u16string MonitorOrderFolder(const std::u16string& appDataFolder);
std::u16string MonitorOrderFile(const std::u16string& appDataFolder);

}  // namespace vx::monitors
