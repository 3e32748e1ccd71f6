#pragma once
// A rectangle of screen pixels: a monitor or a window's bounds on the virtual desktop, or a place
// inside a window's client area. Left and top inside it, width and height as the system reports
// them. Portable.
#include <algorithm>
#include <cstdint>
#include <span>

namespace vx {

struct ScreenRect {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// The smallest rectangle holding every one of them (none: all zero). Edges are summed in 64 bits,
// so rectangles at the ends of the coordinate range do not overflow.
inline ScreenRect BoundingRect(std::span<const ScreenRect> parts) noexcept {
    if (parts.empty()) return {};
    std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    for (const ScreenRect& r : parts) {
        left = std::min<std::int64_t>(left, r.left);
        top = std::min<std::int64_t>(top, r.top);
        right = std::max<std::int64_t>(right, std::int64_t{r.left} + r.width);
        bottom = std::max<std::int64_t>(bottom, std::int64_t{r.top} + r.height);
    }
    return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right - left),
            static_cast<std::int32_t>(bottom - top)};
}

}  // namespace vx
