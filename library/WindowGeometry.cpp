#include "library/WindowGeometry.h"

#include <cmath>

namespace vx::windowutils {

double RoundHalfToEven(double value) noexcept {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) return below + 1;
    if (fraction < 0.5) return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

namespace {

bool IsUsableSize(double value) noexcept { return std::isfinite(value) && value > 0; }

// The rounded side of the fitted size. The exact side lies within the box, but rounding may
// carry it past a fractional box side (or past a whole one by a rounding error): one step back
// keeps it inside.
double RoundedSide(double exact, double boxSide) noexcept {
    const double rounded = RoundHalfToEven(exact);
    return rounded > boxSide ? rounded - 1 : rounded;
}

}  // namespace

FittedSize FitInBox(float contentWidth, float contentHeight, float boxWidth, float boxHeight) noexcept {
    const double wc = contentWidth, hc = contentHeight, wb = boxWidth, hb = boxHeight;
    if (!IsUsableSize(wc) || !IsUsableSize(hc) || !IsUsableSize(wb) || !IsUsableSize(hb)) return {};

    // The width of a box-shaped rectangle as high as the content, compared unrounded: a rounded
    // trial could choose the height for content that is relatively wider than the box.
    const double trial = wb / hb * hc;
    if (trial >= wc) return {static_cast<float>(RoundedSide(hb / hc * wc, wb)), boxHeight};
    return {boxWidth, static_cast<float>(RoundedSide(wb / wc * hc, hb))};
}

std::string FormatGuidText(const GuidFields& guid) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(38);
    auto put = [&text](std::uint64_t value, int digits) {
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) text += Digits[(value >> shift) & 0xF];
    };
    text += '{';
    put(guid.Data1, 8);
    text += '-';
    put(guid.Data2, 4);
    text += '-';
    put(guid.Data3, 4);
    text += '-';
    put(guid.Data4[0], 2);
    put(guid.Data4[1], 2);
    text += '-';
    for (int i = 2; i < 8; ++i) put(guid.Data4[i], 2);
    text += '}';
    return text;
}

}  // namespace vx::windowutils
