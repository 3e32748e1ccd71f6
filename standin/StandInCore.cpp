#include "standin/StandInCore.h"

#include "addin/core/Rows.h"
#include "common/IntegerSyntax.h"
#include "common/Trim.h"

#include <algorithm>

namespace vx::standin {
namespace {

std::optional<std::int32_t> ParseDecimal(std::u16string_view text) {
    return ParseInteger(TrimLineBlanks(text), {false, HexPrefixes::None});
}

}  // namespace

std::u16string QuoteJournalText(std::u16string_view text) {
    std::u16string quoted = u"\"";
    for (char16_t c : text) {
        switch (c) {
            case u'"': quoted += u"\\\""; break;
            case u'\\': quoted += u"\\\\"; break;
            case u'\r': quoted += u"\\r"; break;
            case u'\n': quoted += u"\\n"; break;
            case u'\t': quoted += u"\\t"; break;
            default: quoted += c;
        }
    }
    quoted += u'"';
    return quoted;
}

std::u16string PackageFileForVersion(std::u16string_view version) {
    return version < std::u16string_view(u"12.0") ? u"Vistaplex.ppa" : u"Vistaplex.ppam";
}

std::optional<MacroReference> SplitMacroText(std::u16string_view text) {
    const auto bang = text.find(u'!');
    if (bang == std::u16string_view::npos) return std::nullopt;
    return MacroReference{std::u16string(text.substr(0, bang)), std::u16string(text.substr(bang + 1))};
}

std::optional<std::int32_t> ParseScode(std::u16string_view text) {
    return ParseInteger(TrimLineBlanks(text), {false, HexPrefixes::ZeroX});
}

namespace {

std::optional<std::uint32_t> ParseColour(std::u16string_view hex) {
    hex = TrimLineBlanks(hex);
    if (hex.size() != 6) return std::nullopt;
    std::uint32_t rgb = 0;
    for (char16_t c : hex) {
        const int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10 : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
    }
    // RRGGBB as written, 0x00BBGGRR as colours are given.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

}  // namespace

PresentationContent ReadPresentationContent(std::u16string_view file, const std::optional<std::u16string>& text) {
    PresentationContent content;
    content.title = addin::PresentationTitle(file);
    if (!text) return content;
    std::u16string_view rest = *text;
    if (!rest.empty() && rest.front() == u'\xFEFF') rest.remove_prefix(1);
    for (;;) {
        const auto end = rest.find(u'\n');
        const std::u16string_view line = TrimLineBlanks(rest.substr(0, end));
        if (line.starts_with(u"#")) {
            const auto space = line.find(u' ');
            const std::u16string_view key = line.substr(1, space == std::u16string_view::npos ? std::u16string_view::npos : space - 1);
            const std::u16string_view value = space == std::u16string_view::npos ? std::u16string_view() : TrimLineBlanks(line.substr(space + 1));
            if (key == u"font" && !value.empty()) content.fontName = std::u16string(value);
            else if (key == u"size") {
                if (auto size = ParseDecimal(value); size && *size > 0) content.fontSize = *size;
            } else if (key == u"bold") content.bold = value != u"0";
            else if (key == u"color") {
                if (auto colour = ParseColour(value)) content.textColour = *colour;
            } else if (key == u"background") {
                if (auto colour = ParseColour(value)) content.backgroundColour = *colour;
            }
        } else if (!line.empty()) {
            if (!content.body.empty()) content.body += u'\r';
            content.body += line;
        }
        if (end == std::u16string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return content;
}

SlideNavigator::SlideNavigator(std::int32_t firstSlide, std::int32_t lastSlide)
    : first_(std::max(firstSlide, 1)), count_(std::max(lastSlide, first_)), slide_(first_) {}

void SlideNavigator::MoveTo(std::int32_t slide) {
    slide = std::clamp(slide, first_, count_);
    if (slide == slide_) return;
    lastViewed_ = slide_;
    slide_ = slide;
}

void SlideNavigator::GotoLastViewed() {
    if (lastViewed_ != 0) MoveTo(lastViewed_);
}

bool SlideNavigator::GotoIndex(std::int32_t index) {
    if (index < first_ || index > count_) return false;
    MoveTo(index);
    return true;
}

}  // namespace vx::standin
