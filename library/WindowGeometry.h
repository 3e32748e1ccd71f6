#pragma once
// Portable geometry and text helpers of the host window utilities: fitting a content size into a
// box, and the registry text form of a GUID.
#include <array>
#include <cstdint>
#include <string>

namespace vx::windowutils {

struct FittedSize {
    float Width = 0;
    float Height = 0;
};

// Rounds to the nearest whole number, halves to the even neighbour, whatever rounding mode the
// calling thread has set.
double RoundHalfToEven(double value) noexcept;

// Scales the content size uniformly so that it fits the box and touches it on one side. The
// touching side is the box's own value; the other is a whole number that never exceeds the box.
// Arithmetic in double precision. Zero, negative or non-finite sizes give 0 x 0.
FittedSize FitInBox(float contentWidth, float contentHeight, float boxWidth, float boxHeight) noexcept;

struct GuidFields {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::array<std::uint8_t, 8> Data4{};
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case digits: 38 ASCII characters.
std::string FormatGuidText(const GuidFields& guid);

}  // namespace vx::windowutils
