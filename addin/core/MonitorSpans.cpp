#include "addin/core/MonitorSpans.h"

#include <algorithm>
#include <climits>

namespace vx::addin {

MonitorSpan SpanMonitors(std::int32_t from, std::int32_t count, std::int32_t available) {
    if (available < 1) return {1, 0};
    MonitorSpan span;
    span.first = std::clamp(from, 1, available);
    const std::int64_t last = std::int64_t{span.first} + std::max(count, 1) - 1;
    span.last = static_cast<std::int32_t>(std::min<std::int64_t>(last, available));
    return span;
}

MonitorSpan SpanWall(std::int32_t columns, std::int32_t rows, std::int32_t available) {
    const std::int64_t wanted = std::int64_t{std::max(columns, 1)} * std::max(rows, 1);
    return SpanMonitors(1, static_cast<std::int32_t>(std::min<std::int64_t>(wanted, INT32_MAX)), available);
}

}  // namespace vx::addin
