#include "library/monitors/MonitorSources.h"

#include "common/CallbackError.h"
#include "common/WinFile.h"
#include "common/ShellFolders.h"
#include "common/WinText.h"
#include "l10n/Catalogues.h"

#include <windows.h>

namespace vx::monitors {
namespace {

struct MonitorCollection {
    std::vector<MonitorEntry> enumerated;
    CallbackError error;
};

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    auto& collection = *reinterpret_cast<MonitorCollection*>(param);
    return collection.error.Run(FALSE, [&] {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        // A monitor whose bounds cannot be read keeps its place with zero bounds.
        ::GetMonitorInfoW(monitor, &info);
        const RECT& r = info.rcMonitor;
        auto& enumerated = collection.enumerated;
        enumerated.push_back({static_cast<std::int32_t>(enumerated.size()), r.left, r.top, r.right - r.left, r.bottom - r.top});
        return TRUE;
    });
}

}  // namespace

std::optional<MonitorOrder> ReadMonitorOrderFile(const std::u16string& path) {
    std::string bytes;
    if (path.empty() || !ReadWholeFile(AsWide(path), FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, bytes))
        return std::nullopt;
    return ReadMonitorOrder(ProfileFile::Parse(DecodeProfileBytes(bytes, DecodeAnsiCodePage)));
}

std::vector<MonitorEntry> SystemMonitorsInOrder() {
    MonitorCollection collection;
    ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&collection));
    collection.error.Rethrow();
    return OrderSystemMonitors(collection.enumerated);
}

std::vector<MonitorEntry> MonitorsInTableOrder() {
    if (std::optional<MonitorOrder> order = ReadMonitorOrderFile(MonitorOrderFile(AppDataFolder()));
        order && !order->Monitors.empty())
        return std::move(order->Monitors);
    return SystemMonitorsInOrder();
}

}  // namespace vx::monitors
