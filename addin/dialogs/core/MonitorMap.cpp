#include "addin/dialogs/core/MonitorMap.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace vx::addin::dialogs {

namespace {

std::int64_t RightOf(const ScreenRect& r) { return std::int64_t{r.left} + std::max(r.width, 0); }
std::int64_t BottomOf(const ScreenRect& r) { return std::int64_t{r.top} + std::max(r.height, 0); }

// A line covers at least its first monitor on the map, whatever its count says: that is where
// the user put it.
std::int64_t CountOf(const LineSpan& line) { return std::max<std::int64_t>(line.monitorCount, 1); }

bool Covers(const LineSpan& line, std::int32_t number) {
    return line.fromMonitor && number >= *line.fromMonitor && number < std::int64_t{*line.fromMonitor} + CountOf(line);
}

}  // namespace

MonitorMapGeometry::MonitorMapGeometry(std::span<const MonitorBounds> monitors, int width, int height, int margin) {
    if (monitors.empty()) return;
    std::int64_t right = INT64_MIN, bottom = INT64_MIN;
    desktopLeft_ = desktopTop_ = INT64_MAX;
    for (const MonitorBounds& m : monitors) {
        desktopLeft_ = std::min<std::int64_t>(desktopLeft_, m.rect.left);
        desktopTop_ = std::min<std::int64_t>(desktopTop_, m.rect.top);
        right = std::max(right, RightOf(m.rect));
        bottom = std::max(bottom, BottomOf(m.rect));
    }
    const double desktopWidth = static_cast<double>(std::max<std::int64_t>(right - desktopLeft_, 1));
    const double desktopHeight = static_cast<double>(std::max<std::int64_t>(bottom - desktopTop_, 1));
    const int innerWidth = std::max(width - 2 * margin, 1), innerHeight = std::max(height - 2 * margin, 1);
    scale_ = std::min(innerWidth / desktopWidth, innerHeight / desktopHeight);
    offsetX_ = margin + (innerWidth - static_cast<int>(std::lround(desktopWidth * scale_))) / 2;
    offsetY_ = margin + (innerHeight - static_cast<int>(std::lround(desktopHeight * scale_))) / 2;
    for (const MonitorBounds& m : monitors)
        rects_.push_back({MapX(m.rect.left), MapY(m.rect.top), MapX(RightOf(m.rect)), MapY(BottomOf(m.rect))});
}

int MonitorMapGeometry::MapX(std::int64_t x) const noexcept {
    return offsetX_ + static_cast<int>(std::llround(static_cast<double>(x - desktopLeft_) * scale_));
}

int MonitorMapGeometry::MapY(std::int64_t y) const noexcept {
    return offsetY_ + static_cast<int>(std::llround(static_cast<double>(y - desktopTop_) * scale_));
}

std::optional<std::size_t> MonitorMapGeometry::HitTest(int x, int y) const noexcept {
    for (std::size_t i = 0; i < rects_.size(); ++i)
        if (rects_[i].Contains(x, y)) return i;
    return std::nullopt;
}

std::pair<int, int> MonitorMapGeometry::ToMap(DesktopPoint point) const noexcept {
    return {MapX(point.x), MapY(point.y)};
}

DesktopPoint MonitorMapGeometry::ToDesktop(int x, int y) const noexcept {
    if (scale_ <= 0) return {};
    return {desktopLeft_ + std::llround((x - offsetX_) / scale_), desktopTop_ + std::llround((y - offsetY_) / scale_)};
}

MapRect MonitorMapGeometry::BoundsOf(std::span<const std::size_t> indexes) const {
    if (indexes.empty()) return {};
    MapRect bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (std::size_t i : indexes) {
        const MapRect& r = rects_.at(i);
        bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                  std::max(bounds.bottom, r.bottom)};
    }
    return bounds;
}

std::optional<std::size_t> NeighbourOf(std::span<const MonitorBounds> monitors, std::size_t from, MapDirection direction) {
    if (from >= monitors.size()) return std::nullopt;
    // Centres at twice their coordinates, so they stay whole numbers.
    auto centreX = [](const ScreenRect& r) { return 2 * std::int64_t{r.left} + r.width; };
    auto centreY = [](const ScreenRect& r) { return 2 * std::int64_t{r.top} + r.height; };
    const ScreenRect& f = monitors[from].rect;
    const std::int64_t x0 = centreX(f), y0 = centreY(f);
    std::optional<std::size_t> best;
    std::int64_t bestCost = INT64_MAX;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const std::int64_t x = centreX(monitors[i].rect), y = centreY(monitors[i].rect);
        std::int64_t along = 0, across = 0;
        switch (direction) {
            case MapDirection::Left: along = 2 * std::int64_t{f.left} - x, across = y - y0; break;
            case MapDirection::Right: along = x - 2 * RightOf(f), across = y - y0; break;
            case MapDirection::Up: along = 2 * std::int64_t{f.top} - y, across = x - x0; break;
            case MapDirection::Down: along = y - 2 * BottomOf(f), across = x - x0; break;
        }
        if (along <= 0) continue;
        const std::int64_t cost = along + 2 * std::llabs(across);
        if (cost < bestCost) bestCost = cost, best = i;
    }
    return best;
}

std::vector<std::vector<std::size_t>> LinesOnMonitors(std::span<const MonitorBounds> monitors,
                                                      std::span<const LineSpan> lines) {
    std::vector<std::vector<std::size_t>> on(monitors.size());
    for (std::size_t m = 0; m < monitors.size(); ++m)
        for (std::size_t line = 0; line < lines.size(); ++line)
            if (Covers(lines[line], monitors[m].number)) on[m].push_back(line);
    return on;
}

std::optional<std::size_t> LineInTheWay(std::span<const LineSpan> lines, std::size_t line, std::int32_t from) {
    if (line >= lines.size()) return std::nullopt;
    const std::int64_t count = CountOf(lines[line]);
    for (std::size_t other = 0; other < lines.size(); ++other) {
        const LineSpan& o = lines[other];
        if (other == line || !o.fromMonitor) continue;
        if (*o.fromMonitor < from + count && from < *o.fromMonitor + CountOf(o)) return other;
    }
    return std::nullopt;
}

std::vector<std::size_t> WallMonitors(std::span<const MonitorBounds> monitors, std::int32_t columns, std::int32_t rows) {
    const std::int64_t wanted = std::int64_t{std::max(columns, 1)} * std::max(rows, 1);
    std::vector<std::size_t> covered;
    for (std::int64_t number = 1; number <= wanted; ++number) {
        const auto index = IndexOfNumber(monitors, static_cast<std::int32_t>(number));
        if (!index) break;
        covered.push_back(*index);
    }
    return covered;
}

std::optional<std::size_t> IndexOfNumber(std::span<const MonitorBounds> monitors, std::int32_t number) noexcept {
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (monitors[i].number == number) return i;
    return std::nullopt;
}

}  // namespace vx::addin::dialogs
