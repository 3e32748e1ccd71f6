#pragma once
// Rectangles of the virtual screen: monitors and the bounds a show's window is given.
#include <cstdint>
#include <vector>

namespace vx::addin {

struct Rectangle {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rectangle&) const = default;
};
// The smallest rectangle holding every one of them (empty input: all zero).
Rectangle BoundingRectangle(const std::vector<Rectangle>& parts);

}  // namespace vx::addin
