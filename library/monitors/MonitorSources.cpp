#include "library/monitors/MonitorSources.h"

#include "common/WinFile.h"
#include "common/WinText.h"
#include "l10n/Catalogues.h"

#include <windows.h>

namespace vx::monitors {
namespace {

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    auto& enumerated = *reinterpret_cast<std::vector<MonitorEntry>*>(param);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A monitor whose bounds cannot be read keeps its place with zero bounds.
    ::GetMonitorInfoW(monitor, &info);
    const RECT& r = info.rcMonitor;
    enumerated.push_back({static_cast<std::int32_t>(enumerated.size()), r.left, r.top, r.right - r.left, r.bottom - r.top});
    return TRUE;
}

}  // namespace

std::optional<MonitorOrder> ReadMonitorOrderFile(const std::u16string& path) {
    std::string bytes;
    if (path.empty() || !ReadWholeFile(AsWide(path), FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, bytes))
        return std::nullopt;
    return ReadMonitorOrder(ProfileFile::Parse(DecodeProfileBytes(bytes, DecodeAnsiCodePage)));
}

std::vector<MonitorEntry> SystemMonitorsInOrder() {
    std::vector<MonitorEntry> enumerated;
    ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&enumerated));
    return OrderSystemMonitors(enumerated);
}

std::vector<MonitorEntry> MonitorsInTableOrder() {
    if (std::optional<MonitorOrder> order = ReadMonitorOrderFile(MonitorOrderFile(l10n::AppDataFolder()));
        order && !order->Monitors.empty())
        return std::move(order->Monitors);
    return SystemMonitorsInOrder();
}

}  // namespace vx::monitors
