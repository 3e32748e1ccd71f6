#include "standin/StandInCore.h"

#include <algorithm>
#include <limits>

namespace vx::standin {
namespace {

char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::u16string_view Trim(std::u16string_view text) {
    const auto isSpace = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::int32_t> ParseDecimal(std::u16string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::vector<std::u16string_view> SplitFields(std::u16string_view line) {
    std::vector<std::u16string_view> fields;
    for (;;) {
        const auto bar = line.find(u'|');
        fields.push_back(Trim(line.substr(0, bar)));
        if (bar == std::u16string_view::npos) return fields;
        line.remove_prefix(bar + 1);
    }
}

std::u16string LineError(std::size_t number, std::u16string_view reason) {
    std::string digits = std::to_string(number);
    return u"line " + std::u16string(digits.begin(), digits.end()) + u": " + std::u16string(reason);
}

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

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

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return AsciiLower(x) == AsciiLower(y); });
}

std::span<const SubstituteMacro> SubstituteMacros() {
    using enum MacroArgumentKind;
    static constexpr std::array macros{
        SubstituteMacro{u"GotoFirstSlide", {Int}, 1},
        SubstituteMacro{u"GotoPreviousSlide", {Int}, 1},
        SubstituteMacro{u"GotoNextSlide", {Int}, 1},
        SubstituteMacro{u"GotoLastSlide", {Int}, 1},
        SubstituteMacro{u"GotoLastViewedSlide", {Int}, 1},
        SubstituteMacro{u"GotoSlideIndex", {Int, Int}, 2},
        SubstituteMacro{u"ChangeSlideToBlack", {Int, Bool}, 2},
        SubstituteMacro{u"ChangeSlideToWhite", {Int, Bool}, 2},
        SubstituteMacro{u"PauseResumeSlideShow", {Int, Bool}, 2},
        SubstituteMacro{u"ExitVistaplexSession", {}, 0},
        SubstituteMacro{u"VistaplexLaunchSession", {Text, Bool}, 2},
        SubstituteMacro{u"VistaplexLaunchShow", {Text, Int, Int, Bool}, 4},
        SubstituteMacro{u"VistaplexLaunchCrawlmark", {Text, Int}, 2},
        SubstituteMacro{u"TiledWallLaunchShow", {Text, Int, Int}, 3},
    };
    return macros;
}

const SubstituteMacro* FindSubstituteMacro(std::u16string_view name) {
    for (const SubstituteMacro& macro : SubstituteMacros())
        if (EqualsIgnoringAsciiCase(macro.name, name)) return &macro;
    return nullptr;
}

std::optional<std::int32_t> ParseScode(std::u16string_view text) {
    text = Trim(text);
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        text.remove_prefix(2);
        if (text.empty() || text.size() > 8) return std::nullopt;
        std::uint32_t value = 0;
        for (char16_t c : text) {
            const char16_t l = AsciiLower(c);
            std::uint32_t digit;
            if (l >= u'0' && l <= u'9') digit = l - u'0';
            else if (l >= u'a' && l <= u'f') digit = l - u'a' + 10;
            else return std::nullopt;
            value = value << 4 | digit;
        }
        return static_cast<std::int32_t>(value);
    }
    return ParseDecimal(text);
}

SessionFile ParseSessionFile(std::u16string_view text) {
    SessionFile result;
    std::size_t number = 0;
    for (std::size_t pos = 0; pos <= text.size();) {
        const auto end = text.find(u'\n', pos);
        std::u16string_view line = Trim(text.substr(pos, end == std::u16string_view::npos ? std::u16string_view::npos : end - pos));
        pos = end == std::u16string_view::npos ? text.size() + 1 : end + 1;
        ++number;
        if (number == 1 && !line.empty() && line.front() == u'\xFEFF') line = Trim(line.substr(1));
        if (line.empty() || line.front() == u'#' || line.front() == u';') continue;
        const auto fields = SplitFields(line);
        SessionEntry entry;
        std::size_t expected = 4;
        if (EqualsIgnoringAsciiCase(fields[0], u"show")) entry.kind = SessionEntryKind::Show;
        else if (EqualsIgnoringAsciiCase(fields[0], u"tiled")) entry.kind = SessionEntryKind::TiledWall;
        else if (EqualsIgnoringAsciiCase(fields[0], u"crawl")) entry.kind = SessionEntryKind::Ticker, expected = 3;
        else {
            result.errors.push_back(LineError(number, u"unknown kind \"" + std::u16string(fields[0]) + u"\""));
            continue;
        }
        if (fields.size() != expected) {
            result.errors.push_back(LineError(number, u"wrong number of fields"));
            continue;
        }
        entry.file = std::u16string(fields[1]);
        const auto first = ParseDecimal(fields[2]);
        const auto second = expected == 4 ? ParseDecimal(fields[3]) : std::optional<std::int32_t>(1);
        if (entry.file.empty() || !first || !second || *first < 1 || *second < 1) {
            result.errors.push_back(LineError(number, u"a file name and numbers of at least 1 are needed"));
            continue;
        }
        entry.first = *first;
        entry.second = *second;
        result.entries.push_back(std::move(entry));
    }
    return result;
}

std::u16string ResolveBesideFile(std::u16string_view sessionFile, std::u16string_view name) {
    const bool absolute = (!name.empty() && IsSeparator(name.front())) || (name.size() > 1 && name[1] == u':');
    if (absolute) return std::u16string(name);
    const auto slash = sessionFile.find_last_of(u"\\/");
    if (slash == std::u16string_view::npos) return std::u16string(name);
    return std::u16string(sessionFile.substr(0, slash + 1)) + std::u16string(name);
}

std::u16string_view ShowModeName(ShowMode mode) {
    switch (mode) {
        case ShowMode::Black: return u"black";
        case ShowMode::White: return u"white";
        case ShowMode::Paused: return u"paused";
        case ShowMode::Normal: break;
    }
    return u"normal";
}

SlideNavigator::SlideNavigator(std::int32_t slideCount) : count_(std::max(slideCount, 1)) {}

void SlideNavigator::MoveTo(std::int32_t slide) {
    slide = std::clamp(slide, 1, count_);
    if (slide == slide_) return;
    lastViewed_ = slide_;
    slide_ = slide;
}

void SlideNavigator::GotoLastViewed() {
    if (lastViewed_ != 0) MoveTo(lastViewed_);
}

bool SlideNavigator::GotoIndex(std::int32_t index) {
    if (index < 1 || index > count_) return false;
    MoveTo(index);
    return true;
}

std::vector<std::size_t> ShowsForRow(std::int32_t row, std::size_t showCount) {
    std::vector<std::size_t> shows;
    if (row == 0) {
        for (std::size_t i = 0; i < showCount; ++i) shows.push_back(i);
    } else if (row > 0 && static_cast<std::size_t>(row) <= showCount) {
        shows.push_back(static_cast<std::size_t>(row) - 1);
    }
    return shows;
}

MonitorSpan SpanMonitors(std::int32_t from, std::int32_t count, std::int32_t available) {
    if (available < 1) return {1, 0};
    MonitorSpan span;
    span.first = std::clamp(from, 1, available);
    const std::int64_t last = std::int64_t{span.first} + std::max(count, 1) - 1;
    span.last = static_cast<std::int32_t>(std::min<std::int64_t>(last, available));
    return span;
}

std::u16string PresentationTitle(std::u16string_view file) {
    const auto slash = file.find_last_of(u"\\/:");
    if (slash != std::u16string_view::npos) file.remove_prefix(slash + 1);
    const auto dot = file.rfind(u'.');
    if (dot != std::u16string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::u16string(file);
}

}  // namespace vx::standin
