#include "remote/win/SnapshotCache.h"

#include "library/monitors/MonitorSources.h"
#include "remote/win/MonitorSnapshot.h"

namespace vx::remote {

void SnapshotCache::Refresh(std::size_t index, const monitors::MonitorEntry& monitor, bool beat) {
    Slot& slot = slots_[index];
    const auto now = PictureSlot::Clock::now();
    if (!beat && slot.picture.Fresh(now)) return;
    copies_[index].fetch_add(1, std::memory_order_relaxed);
    std::optional<MonitorCopy> copy = CopyMonitor(monitor);
    if (!copy) {
        // Tried: the next browser waits its turn like the others rather than copying again at once.
        slot.picture.copiedAt = now;
        slot.png.reset();
        return;
    }
    if (slot.picture.Copied(PixelHash(copy->pixels), now) || !slot.png) {
        std::optional<std::string> png = EncodePng(copy->bitmap.get());
        slot.png = png ? std::make_shared<const std::string>(std::move(*png)) : nullptr;
    }
}

SnapshotCache::Picture SnapshotCache::Get(int number) {
    const std::vector<monitors::MonitorEntry> monitors = monitors::MonitorsInTableOrder();
    if (number < 1 || static_cast<std::size_t>(number) > std::min(monitors.size(), kMaxMonitors)) return {};
    const std::size_t index = static_cast<std::size_t>(number - 1);
    if (slots_.size() < monitors.size()) slots_.resize(std::min(monitors.size(), kMaxMonitors));
    monitorCount_ = slots_.size();
    if (!watched_ || !slots_[index].png) Refresh(index, monitors[index], false);
    const Slot& slot = slots_[index];
    return Picture{true, slot.png, slot.png ? slot.picture.ETag() : std::string(), slot.picture.version};
}

std::vector<std::uint64_t> SnapshotCache::Versions() {
    const std::vector<monitors::MonitorEntry> monitors = monitors::MonitorsInTableOrder();
    const std::size_t count = std::min(monitors.size(), kMaxMonitors);
    if (slots_.size() < count) slots_.resize(count);
    monitorCount_ = slots_.size();
    watched_ = true;
    std::vector<std::uint64_t> versions;
    for (std::size_t index = 0; index < count; ++index) {
        Refresh(index, monitors[index], true);
        versions.push_back(slots_[index].picture.version);
    }
    return versions;
}

std::vector<std::uint64_t> SnapshotCache::ScreenCopies() const {
    std::vector<std::uint64_t> counts;
    for (std::size_t index = 0; index < monitorCount_; ++index) counts.push_back(copies_[index].load(std::memory_order_relaxed));
    return counts;
}

}  // namespace vx::remote
