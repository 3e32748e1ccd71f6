#include "addin/core/SessionFile.h"

#include "common/AsciiCase.h"
#include "common/ByteOrderMark.h"
#include "common/DecimalText.h"
#include "common/IntegerSyntax.h"
#include "common/Trim.h"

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

}  // namespace vx::addin
