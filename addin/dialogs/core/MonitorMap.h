#pragma once
// The monitor map of the launch dialogs, portable: the monitors drawn to scale in their real
// arrangement inside a box of the dialog, the way back from a point of the box to a monitor, the
// neighbour an arrow key moves to, and which dialog lines use which monitors. The Windows control
// (MonitorMapControl) draws and hit-tests with these and nothing else.
#include "addin/dialogs/core/LaunchChoices.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vx::addin::dialogs {

// A rectangle of the map box in pixels, right and bottom excluded.
struct MapRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const noexcept { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const MapRect&) const = default;
};

struct DesktopPoint {
    std::int64_t x = 0, y = 0;
    bool operator==(const DesktopPoint&) const = default;
};

enum class MapDirection { Left, Right, Up, Down };

// The monitors scaled into a box of width x height pixels, less `margin` on every side: one scale
// for both directions (the arrangement keeps its shape), centred in the box. Monitors at negative
// desktop coordinates are drawn where they are, left of or above the primary one.
class MonitorMapGeometry {
public:
    MonitorMapGeometry(std::span<const MonitorBounds> monitors, int width, int height, int margin);

    std::size_t size() const noexcept { return rects_.size(); }
    // Where the monitor of this index (in the table's order) is drawn. Monitors that touch on the
    // desktop touch on the map: both edges come from the same desktop coordinate.
    const MapRect& RectOf(std::size_t index) const { return rects_.at(index); }
    // The monitor drawn at this point of the box, if any.
    std::optional<std::size_t> HitTest(int x, int y) const noexcept;
    // The box point of a desktop point, and the desktop point of a box point (to the pixel's scale).
    std::pair<int, int> ToMap(DesktopPoint point) const noexcept;
    DesktopPoint ToDesktop(int x, int y) const noexcept;
    // The smallest rectangle around the monitors of these indexes (empty: none).
    MapRect BoundsOf(std::span<const std::size_t> indexes) const;

private:
    int MapX(std::int64_t x) const noexcept;
    int MapY(std::int64_t y) const noexcept;

    std::int64_t desktopLeft_ = 0, desktopTop_ = 0;
    double scale_ = 0;  // pixels of the map per desktop pixel
    int offsetX_ = 0, offsetY_ = 0;
    std::vector<MapRect> rects_;
};

// The monitor an arrow key moves to from `from`: the nearest whose centre lies beyond that edge of
// it on the desktop, distance across the key's direction counting double; none at the edge of the
// arrangement (a monitor beside it but taller is not above it).
std::optional<std::size_t> NeighbourOf(std::span<const MonitorBounds> monitors, std::size_t from, MapDirection direction);

// A dialog line's monitors as typed: the first one (none while it is no number) and how many.
struct LineSpan {
    std::optional<std::int32_t> fromMonitor;
    std::int32_t monitorCount = 1;
};

// For each monitor (by index), the lines (0-based, in order) whose span covers its number. A
// monitor with two or more lines is one the dialog refuses to start with.
std::vector<std::vector<std::size_t>> LinesOnMonitors(std::span<const MonitorBounds> monitors,
                                                      std::span<const LineSpan> lines);

// Whether `line` moved to start at monitor number `from` (keeping its number of monitors) would
// share a monitor with another line; the first such other line if so.
std::optional<std::size_t> LineInTheWay(std::span<const LineSpan> lines, std::size_t line, std::int32_t from);

// The indexes of the monitors a tiled wall of columns x rows covers: monitors 1 to columns x rows,
// as many of them as there are.
std::vector<std::size_t> WallMonitors(std::span<const MonitorBounds> monitors, std::int32_t columns, std::int32_t rows);

// The index of the monitor of this number.
std::optional<std::size_t> IndexOfNumber(std::span<const MonitorBounds> monitors, std::int32_t number) noexcept;

}  // namespace vx::addin::dialogs
