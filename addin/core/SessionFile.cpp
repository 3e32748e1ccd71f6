#include "addin/core/SessionFile.h"

#include "common/AsciiCase.h"
#include "common/ByteOrderMark.h"
#include "common/DecimalText.h"
#include "common/IntegerSyntax.h"
#include "common/Latin1Text.h"
#include "common/Trim.h"
#include "common/Version.h"

#include <algorithm>
#include <climits>

namespace vx::addin {
namespace {

std::optional<std::int32_t> ParseDecimal(std::u16string_view text) {
    return ParseInteger(TrimLineBlanks(text), {false, HexPrefixes::None});
}

std::vector<std::u16string_view> SplitFields(std::u16string_view line) {
    std::vector<std::u16string_view> fields;
    for (;;) {
        const auto bar = line.find(u'|');
        fields.push_back(TrimLineBlanks(line.substr(0, bar)));
        if (bar == std::u16string_view::npos) return fields;
        line.remove_prefix(bar + 1);
    }
}

std::u16string LineError(std::size_t number, std::u16string_view reason) {
    return u"line " + DecimalText(static_cast<long long>(number)) + u": " + std::u16string(reason);
}

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

std::u16string HexHandle(std::uint64_t value) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string digits;
    do {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return u"\"0x" + digits + u"\"";
}

}  // namespace

SessionFile ParseSessionFile(std::u16string_view text) {
    SessionFile result;
    std::size_t number = 0;
    for (std::size_t pos = 0; pos <= text.size();) {
        const auto end = text.find(u'\n', pos);
        std::u16string_view line = TrimLineBlanks(text.substr(pos, end == std::u16string_view::npos ? std::u16string_view::npos : end - pos));
        pos = end == std::u16string_view::npos ? text.size() + 1 : end + 1;
        ++number;
        if (number == 1 && !line.empty() && line.front() == u'\xFEFF') line = TrimLineBlanks(line.substr(1));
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
        const bool withStartingSlide = entry.kind == SessionEntryKind::Show && fields.size() == 5;
        if (fields.size() != expected && !withStartingSlide) {
            result.errors.push_back(LineError(number, u"wrong number of fields"));
            continue;
        }
        entry.file = std::u16string(fields[1]);
        const auto first = ParseDecimal(fields[2]);
        const auto second = expected == 4 ? ParseDecimal(fields[3]) : std::optional<std::int32_t>(1);
        const auto startingSlide = withStartingSlide ? ParseDecimal(fields[4]) : std::optional<std::int32_t>(1);
        if (entry.file.empty() || !first || !second || !startingSlide || *first < 1 || *second < 1 || *startingSlide < 1) {
            result.errors.push_back(LineError(number, u"a file name and numbers of at least 1 are needed"));
            continue;
        }
        entry.first = *first;
        entry.second = *second;
        entry.startingSlide = *startingSlide;
        result.entries.push_back(std::move(entry));
    }
    return result;
}

std::optional<std::u16string> DecodeSessionFile(std::string_view bytes) {
    const MarkedBytes marked = SplitByteOrderMark(bytes);
    if (marked.mark == ByteOrderMark::Utf16LittleEndian && marked.text.size() % 2 != 0) return std::nullopt;
    std::u16string text = Utf16FromUtf16LeOrUtf8(bytes);
    // Malformed UTF-8 decodes to U+FFFD, which does not encode back to the same bytes.
    if (marked.mark != ByteOrderMark::Utf16LittleEndian && Utf8FromUtf16(text) != bytes) return std::nullopt;
    return text;
}

std::u16string FormatSessionFile(const std::vector<SessionEntry>& entries) {
    std::u16string text = u"# Vistaplex session\r\n";
    for (const SessionEntry& entry : entries) {
        const std::u16string_view file = entry.file;
        const bool writable = !TrimLineBlanks(file).empty() && TrimLineBlanks(file) == file && file.find_first_of(u"|\r\n") == std::u16string_view::npos;
        if (!writable || entry.first < 1 || entry.second < 1 || entry.startingSlide < 1) continue;
        switch (entry.kind) {
            case SessionEntryKind::Show:
                text += u"show|" + entry.file + u"|" + DecimalText(entry.first) + u"|" + DecimalText(entry.second);
                if (entry.startingSlide > 1) (text += u'|') += DecimalText(entry.startingSlide);
                break;
            case SessionEntryKind::TiledWall: text += u"tiled|" + entry.file + u"|" + DecimalText(entry.first) + u"|" + DecimalText(entry.second); break;
            case SessionEntryKind::Ticker: text += u"crawl|" + entry.file + u"|" + DecimalText(entry.first); break;
        }
        text += u"\r\n";
    }
    return text;
}

std::u16string ResolveBesideFile(std::u16string_view sessionFile, std::u16string_view name) {
    const bool absolute = (!name.empty() && IsSeparator(name.front())) || (name.size() > 1 && name[1] == u':');
    if (absolute) return std::u16string(name);
    const auto slash = sessionFile.find_last_of(u"\\/");
    if (slash == std::u16string_view::npos) return std::u16string(name);
    return std::u16string(sessionFile.substr(0, slash + 1)) + std::u16string(name);
}

std::vector<std::size_t> RowsForNumber(std::int32_t row, std::size_t rowCount) {
    std::vector<std::size_t> rows;
    if (row == 0) {
        for (std::size_t i = 0; i < rowCount; ++i) rows.push_back(i);
    } else if (row > 0 && static_cast<std::size_t>(row) <= rowCount) {
        rows.push_back(static_cast<std::size_t>(row) - 1);
    }
    return rows;
}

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

std::u16string PresentationTitle(std::u16string_view file) {
    const auto slash = file.find_last_of(u"\\/:");
    if (slash != std::u16string_view::npos) file.remove_prefix(slash + 1);
    const auto dot = file.rfind(u'.');
    if (dot != std::u16string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::u16string(file);
}

std::u16string_view ShowModeName(ShowMode mode) {
    switch (mode) {
        case ShowMode::Black: return u"black";
        case ShowMode::White: return u"white";
        case ShowMode::Paused: return u"paused";
        case ShowMode::Ended: return u"ended";
        case ShowMode::Running: break;
    }
    return u"running";
}

ShowMode ModeOfViewState(std::int32_t state) {
    switch (state) {
        case 2: return ShowMode::Paused;
        case 3: return ShowMode::Black;
        case 4: return ShowMode::White;
        case 5: return ShowMode::Ended;
        default: return ShowMode::Running;
    }
}

std::u16string JsonString(std::u16string_view text) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::u16string out = u"\"";
    for (char16_t c : text) {
        switch (c) {
            case u'"': out += u"\\\""; break;
            case u'\\': out += u"\\\\"; break;
            case u'\n': out += u"\\n"; break;
            case u'\r': out += u"\\r"; break;
            case u'\t': out += u"\\t"; break;
            default:
                if (c < 0x20) {
                    out += u"\\u00";
                    out += kDigits[c >> 4];
                    out += kDigits[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    return out + u"\"";
}

std::u16string ShowStatesJson(const SessionState& state) {
    std::u16string json = u"{\"session\":" + std::u16string(state.open ? u"\"open\"" : u"\"closed\"") + u",\"rows\":[";
    for (std::size_t i = 0; i < state.rows.size(); ++i) {
        const RowState& row = state.rows[i];
        if (i) json += u",";
        json += u"{\"row\":" + DecimalText(row.row) + u",\"kind\":" + (row.tiledWall ? u"\"tiledwall\"" : u"\"show\"") +
                u",\"title\":" + JsonString(row.title) + u",\"file\":" + JsonString(row.file) + u",\"slide\":" +
                DecimalText(row.slide) + u",\"slides\":" + DecimalText(row.slides) + u",\"mode\":" +
                JsonString(ShowModeName(row.mode)) + u",\"windows\":[";
        for (std::size_t w = 0; w < row.windows.size(); ++w) {
            if (w) json += u",";
            json += u"{\"monitor\":" + DecimalText(row.windows[w].monitor) + u",\"hwnd\":" + HexHandle(row.windows[w].hwnd) + u"}";
        }
        json += u"]}";
    }
    json += u"],\"tickers\":[";
    for (std::size_t i = 0; i < state.tickers.size(); ++i) {
        const TickerState& ticker = state.tickers[i];
        if (i) json += u",";
        json += u"{\"file\":" + JsonString(ticker.file) + u",\"monitor\":" + DecimalText(ticker.monitor) + u",\"hwnd\":" +
                HexHandle(ticker.hwnd) + u"}";
    }
    return json + u"]}";
}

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

std::int32_t CopyTextFitting(std::u16string_view text, char16_t* buffer, std::int32_t capacity) {
    if (buffer && capacity > 0) {
        const std::size_t copied = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity) - 1);
        std::copy_n(text.begin(), copied, buffer);
        buffer[copied] = u'\0';
    }
    return static_cast<std::int32_t>(text.size());
}

std::u16string AddInVersion() {
    return WidenLatin1(ProductVersion());  // digits and dots
}

std::int32_t CopyWholeText(std::u16string_view text, char16_t* buffer, std::int32_t capacity) {
    if (!buffer || capacity < 1 || text.size() >= static_cast<std::size_t>(capacity)) return 0;
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = u'\0';
    return static_cast<std::int32_t>(text.size());
}

}  // namespace vx::addin
