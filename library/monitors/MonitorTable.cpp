// The monitor table: monitors in the user's order, from MonitorOrder.ini or from the system.
// Built once, on first use, and kept until the library unloads.
#include "library/VistaplxExports.h"
#include "common/Raii.h"
#include "common/ShellFolders.h"
#include "common/WinFile.h"
#include "common/WinProduct.h"
#include "common/WinText.h"
#include "library/LibraryLifetime.h"
#include "library/monitors/MonitorSources.h"
#include "library/monitors/MonitorTable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx::monitors {
namespace {

std::unique_ptr<std::vector<MonitorEntry>> Monitors;  // the table, from start-up to shut-down
std::int32_t VirtualWidth = 0;                        // set only by a build
std::int32_t VirtualHeight = 0;

// The order file's path; forming it creates the folder with its missing parents.
std::u16string MonitorOrderFilePath() {
    const std::u16string appData = AppDataFolder();
    product::CreateSettingsFolder(appData);
    return MonitorOrderFile(appData);
}

void BuildMonitorTable() {
    if (!Monitors) Monitors = std::make_unique<std::vector<MonitorEntry>>();
    if (!Monitors->empty()) return;

    const std::u16string path = MonitorOrderFilePath();
    if (!path.empty()) {
        // A missing or unreadable file leaves the table to the system.
        if (std::optional<MonitorOrder> order = ReadMonitorOrderFile(path)) {
            VirtualWidth = order->VirtualWidth;
            VirtualHeight = order->VirtualHeight;
            if (!order->Monitors.empty()) {
                *Monitors = std::move(order->Monitors);
                return;
            }
        }
    }
    VirtualWidth = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    VirtualHeight = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    *Monitors = SystemMonitorsInOrder();
}

}  // namespace

void CreateMonitorTable() { Monitors = std::make_unique<std::vector<MonitorEntry>>(); }
void FreeMonitorTable() { Monitors.reset(); }

std::int32_t MonitorCount() {
    BuildMonitorTable();
    return static_cast<std::int32_t>(Monitors->size());
}

std::optional<MonitorEntry> MonitorAt(std::int32_t number) {
    BuildMonitorTable();
    if (Monitors->empty()) return std::nullopt;
    return (*Monitors)[ClampMonitorNumber(number, Monitors->size()) - 1];
}

}  // namespace vx::monitors

using namespace vx;


Int32Result vx::body::GetMonitorCount() {
    return Int32(monitors::MonitorCount());
}

void vx::body::GetMonitorInfo(std::int32_t number, std::int32_t* left, std::int32_t* top, std::int32_t* width,
                              std::int32_t* height) {
    const std::optional<monitors::MonitorEntry> entry = monitors::MonitorAt(number);
    if (!entry) return;
    if (left) *left = entry->Left;
    if (top) *top = entry->Top;
    if (width) *width = entry->Width;
    if (height) *height = entry->Height;
}

Int32Result vx::body::GetVirtualWidth() {
    return Int32(monitors::VirtualWidth);
}

Int32Result vx::body::GetVirtualHeight() {
    return Int32(monitors::VirtualHeight);
}
