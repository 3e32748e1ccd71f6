#include "library/monitors/ProfileFile.h"

#include "common/AsciiCase.h"
#include "common/ByteOrderMark.h"
#include "common/IntegerSyntax.h"
#include "common/Utf16Bytes.h"

#include <limits>

namespace vx::monitors {
namespace {

bool IsProfileBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x1A;
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsProfileBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsProfileBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Case folding for name matching: the names looked up are ASCII.
std::u16string Fold(std::u16string_view name) { return AsciiLower(UpToNul(name)); }

std::u16string StripQuotes(std::u16string_view value) {
    value = UpToNul(value);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::u16string(value);
}

}  // namespace

std::u16string DecodeProfileBytes(std::string_view bytes, const AnsiDecoder& ansi) {
    // Only the UTF-16 LE mark means something to the system; any other is read as ANSI text.
    const MarkedBytes marked = SplitByteOrderMark(bytes);
    if (marked.mark == ByteOrderMark::Utf16LittleEndian) return Utf16FromBytes(marked.text, ByteOrder::LittleEndian);
    return ansi(bytes);
}

std::optional<std::int32_t> ParseProfileInteger(std::u16string_view text) {
    return ParseInteger(text, kOrderFileIntegerSyntax);
}

ProfileFile ProfileFile::Parse(std::u16string_view text) {
    ProfileFile file;
    // Keys before the first header belong to a section without a name.
    Section* current = &file.sections_[u""];
    bool currentIsFirstOfItsName = true;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of(u"\r\n");
        std::u16string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::u16string_view::npos ? text.size() : end + 1);
        if (line.empty()) continue;

        if (line.front() == u'[') {
            const std::size_t close = line.rfind(u']');
            if (close != std::u16string_view::npos) {
                auto [it, inserted] = file.sections_.try_emplace(Fold(Trim(line.substr(1, close - 1))));
                current = &it->second;
                currentIsFirstOfItsName = inserted;
                continue;
            }
            // Without "]" the line is an ordinary key line.
        }
        if (!currentIsFirstOfItsName) continue;  // a later section of the same name is never read

        const std::size_t equals = line.find(u'=');
        std::optional<std::u16string> value;
        std::u16string_view name = line;
        if (equals != std::u16string_view::npos) {
            name = Trim(line.substr(0, equals));
            value = StripQuotes(Trim(line.substr(equals + 1)));
        }
        current->keys.try_emplace(Fold(name), std::move(value));
    }
    return file;
}

std::optional<std::u16string> ProfileFile::ReadString(std::u16string_view section, std::u16string_view key) const {
    const auto s = sections_.find(Fold(Trim(section)));
    if (s == sections_.end()) return std::nullopt;
    const auto k = s->second.keys.find(Fold(Trim(key)));
    if (k == s->second.keys.end()) return std::nullopt;
    return k->second;
}

std::int32_t ProfileFile::ReadInteger(std::u16string_view section, std::u16string_view key, std::int32_t fallback) const {
    const std::optional<std::u16string> text = ReadString(section, key);
    if (!text) return fallback;
    return ParseProfileInteger(*text).value_or(fallback);
}

}  // namespace vx::monitors
