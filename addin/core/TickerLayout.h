#pragma once
// The ticker's look and its layout: the running text, the band, the font and where the text is.
#include <cstdint>
#include <string>
#include <vector>

namespace vx::addin {

// The ticker's look, taken from its layout presentation's first slide.
struct TickerLayout {
    std::u16string text;
    std::u16string fontName = u"Arial";
    double fontSize = 28;  // points
    bool bold = true;
    std::uint32_t textColour = 0x0000D6FF;        // COLORREF (0x00BBGGRR)
    std::uint32_t backgroundColour = 0x002A1B0D;  // COLORREF
};
// The ticker's running text: the slide's texts in order, their paragraphs (separated by "\r",
// "\n" or "\v" as text frames give them) joined by a separator; blank ones left out.
std::u16string TickerText(const std::vector<std::u16string>& shapeTexts);
// The band's height on a monitor of that height, and the font's pixel height for a size in
// points at 96 dpi, fitted into the band.
std::int32_t TickerBandHeight(std::int32_t monitorHeight);
std::int32_t TickerFontPixels(double points, std::int32_t bandHeight);
// Where the text starts after `elapsedMs` of scrolling at `pixelsPerSecond`: from the band's
// right edge leftwards, starting over once the whole text has left the band.
std::int32_t TickerTextLeft(std::int64_t elapsedMs, std::int32_t pixelsPerSecond, std::int32_t bandWidth,
                            std::int32_t textWidth);

}  // namespace vx::addin
