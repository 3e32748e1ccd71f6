#include "addin/core/ShowRectangles.h"

#include <algorithm>
#include <cstdint>

namespace vx::addin {

Rectangle BoundingRectangle(const std::vector<Rectangle>& parts) {
    if (parts.empty()) return {};
    std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    for (const Rectangle& r : parts) {
        left = std::min<std::int64_t>(left, r.left);
        top = std::min<std::int64_t>(top, r.top);
        right = std::max<std::int64_t>(right, std::int64_t{r.left} + r.width);
        bottom = std::max<std::int64_t>(bottom, std::int64_t{r.top} + r.height);
    }
    return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right - left),
            static_cast<std::int32_t>(bottom - top)};
}

}  // namespace vx::addin
