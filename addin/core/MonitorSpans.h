#pragma once
// The monitors a launch covers.
#include <cstdint>

namespace vx::addin {

// The monitor numbers a launch covers, from `from` for `count` monitors, clamped to 1..available.
struct MonitorSpan {
    std::int32_t first = 1;
    std::int32_t last = 0;  // last < first: no monitor
};
MonitorSpan SpanMonitors(std::int32_t from, std::int32_t count, std::int32_t available);
// A tiled wall of columns x rows monitors covers monitors 1..columns*rows, clamped.
MonitorSpan SpanWall(std::int32_t columns, std::int32_t rows, std::int32_t available);

}  // namespace vx::addin
