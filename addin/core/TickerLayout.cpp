#include "addin/core/TickerLayout.h"

#include "common/Trim.h"

#include <algorithm>

namespace vx::addin {

std::u16string TickerText(const std::vector<std::u16string>& shapeTexts) {
    static constexpr std::u16string_view kSeparator = u"   \u25C6   ";
    std::u16string text;
    for (const std::u16string& shapeText : shapeTexts) {
        std::u16string paragraph;
        const auto flush = [&] {
            const std::u16string_view trimmed = TrimLineBlanks(paragraph);
            if (!trimmed.empty()) {
                if (!text.empty()) text += kSeparator;
                text += trimmed;
            }
            paragraph.clear();
        };
        for (char16_t c : shapeText) {
            if (c == u'\r' || c == u'\n' || c == u'\v') flush();
            else if (c >= 0x20 || c == u'\t') paragraph += c == u'\t' ? u' ' : c;
        }
        flush();
    }
    return text;
}

std::int32_t TickerBandHeight(std::int32_t monitorHeight) { return std::max<std::int32_t>(48, monitorHeight / 10); }

std::int32_t TickerFontPixels(double points, std::int32_t bandHeight) {
    const double pixels = (points > 0 && points < 4000 ? points : 28) * 96.0 / 72.0;
    return std::clamp(static_cast<std::int32_t>(pixels + 0.5), 8, std::max(8, bandHeight * 4 / 5));
}

std::int32_t TickerTextLeft(std::int64_t elapsedMs, std::int32_t pixelsPerSecond, std::int32_t bandWidth,
                            std::int32_t textWidth) {
    const std::int64_t period = std::int64_t{std::max(bandWidth, 1)} + std::max(textWidth, 1);
    const std::int64_t travelled = std::max<std::int64_t>(elapsedMs, 0) * pixelsPerSecond / 1000;
    return static_cast<std::int32_t>(bandWidth - travelled % period);
}

}  // namespace vx::addin
