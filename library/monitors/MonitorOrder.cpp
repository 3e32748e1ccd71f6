#include "library/monitors/MonitorOrder.h"

#include "common/Latin1Text.h"
#include "common/Product.h"

#include <algorithm>

namespace vx::monitors {

MonitorOrder ReadMonitorOrder(const ProfileFile& file) {
    MonitorOrder order;
    const std::int32_t count = std::min(file.ReadInteger(u"Configuration", u"MonitorCount", 0), MaxMonitorOrderEntries);
    order.VirtualWidth = file.ReadInteger(u"Configuration", u"Width", 0);
    order.VirtualHeight = file.ReadInteger(u"Configuration", u"Height", 0);
    for (std::int32_t n = 1; n <= count; ++n) {
        const std::u16string section = u"Monitor" + WidenLatin1(std::to_string(n));
        MonitorEntry entry;
        entry.MonitorNum = file.ReadInteger(section, u"MonitorNum", n - 1);
        entry.Left = file.ReadInteger(section, u"Left", 0);
        entry.Top = file.ReadInteger(section, u"Top", 0);
        entry.Width = file.ReadInteger(section, u"Width", 0);
        entry.Height = file.ReadInteger(section, u"Height", 0);
        order.Monitors.push_back(entry);
    }
    return order;
}

std::vector<MonitorEntry> OrderSystemMonitors(const std::vector<MonitorEntry>& enumerated) {
    if (enumerated.empty()) return {};
    const auto atOrigin = std::find_if(enumerated.begin(), enumerated.end(),
                                       [](const MonitorEntry& m) { return m.Left == 0 && m.Top == 0; });
    const std::size_t first = atOrigin == enumerated.end() ? 0 : static_cast<std::size_t>(atOrigin - enumerated.begin());
    std::vector<MonitorEntry> ordered{enumerated[first]};
    for (std::size_t i = 0; i < enumerated.size(); ++i)
        if (i != first) ordered.push_back(enumerated[i]);
    return ordered;
}

std::size_t ClampMonitorNumber(std::int32_t number, std::size_t count) noexcept {
    if (number < 1) return 1;
    return std::min(static_cast<std::size_t>(number), count);
}

std::u16string MonitorOrderFolder(const std::u16string& appDataFolder) {
    return product::SettingsFolderBelow(appDataFolder);
}

std::u16string MonitorOrderFile(const std::u16string& appDataFolder) {
    const std::u16string folder = MonitorOrderFolder(appDataFolder);
    return folder.empty() ? folder : folder + u"\\MonitorOrder.ini";
}

}  // namespace vx::monitors
