// Catalogue decoding, parsing and lookups: the portable core of the catalogue unit.
#include "l10n/Localizer.h"

#include "common/HexDigits.h"

namespace vx::l10n {
namespace {

constexpr char16_t kReplacementCharacter = u'\uFFFD';

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

void AppendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// Strict UTF-8: overlong forms, surrogates and values above U+10FFFF are malformed; each byte
// that does not start a well-formed sequence becomes one U+FFFD.
std::u16string DecodeUtf8(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t cp = 0, minimum = 0;
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, minimum = 0x10000;
        }
        bool wellFormed = length != 0 && i + length <= bytes.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            wellFormed = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        wellFormed = wellFormed && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (wellFormed) {
            AppendCodePoint(out, cp);
            i += length;
        } else {
            out += kReplacementCharacter;
            ++i;
        }
    }
    return out;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        out += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return out;
}

// A caption or hint field without its first and last character, whatever they are.
std::u16string WithoutDelimiters(const std::u16string& field) {
    return field.size() < 2 ? std::u16string() : field.substr(1, field.size() - 2);
}

}  // namespace

bool TL10NResource::FindStringResource(const std::u16string& formName, const std::u16string& componentName,
                                       std::u16string& caption, std::u16string& hint) const {
    for (const auto& entry : FStrings) {
        if (entry.FFormName == formName && entry.FComponentName == componentName) {
            caption = entry.FCaption;
            hint = entry.FHint;
            return true;
        }
    }
    return false;
}

std::u16string DecodeCatalogueText(std::string_view bytes, const AnsiDecoder& ansi) {
    std::u16string text;
    if (StartsWith(bytes, "\xEF\xBB\xBF"))
        text = DecodeUtf8(bytes.substr(3));
    else if (StartsWith(bytes, "\xFF\xFE"))
        text = DecodeUtf16(bytes.substr(2), false);
    else if (StartsWith(bytes, "\xFE\xFF"))
        text = DecodeUtf16(bytes.substr(2), true);
    else
        text = ansi(bytes);
    if (const auto nul = text.find(u'\0'); nul != std::u16string::npos) text.resize(nul);
    return text;
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

void SplitFields(std::u16string_view line, char16_t separator, std::vector<std::u16string>& fields) {
    for (std::size_t at = line.find(separator); at != std::u16string_view::npos; at = line.find(separator)) {
        fields.emplace_back(line.substr(0, at));
        line.remove_prefix(at + 1);
    }
    fields.emplace_back(line);
}

std::optional<TStringResource> ParseStringResource(const std::vector<std::u16string>& fields) {
    if (fields.size() < 3) return std::nullopt;
    TStringResource entry{fields[0], fields[1], WithoutDelimiters(fields[2]),
                          fields.size() >= 4 ? WithoutDelimiters(fields[3]) : std::u16string()};
    ApplyReplacePatterns(entry.FCaption);
    ApplyReplacePatterns(entry.FHint);
    return entry;
}

void ReplaceAll(std::u16string& text, std::u16string_view old, std::u16string_view replacement) {
    for (std::size_t at = text.find(old); at != std::u16string::npos; at = text.find(old, at + replacement.size()))
        text.replace(at, old.size(), replacement);
}

void ApplyReplacePatterns(std::u16string& text) {
    for (const auto& pattern : ReplacePatternTable) ReplaceAll(text, pattern.Old, pattern.New);
}

PL10NResource ParseL10NResource(std::u16string_view text) {
    auto resource = std::make_unique<TL10NResource>();
    std::vector<std::u16string> fields;
    for (const auto line : SplitLines(text)) {
        if (line.empty() || line.front() == u';') continue;
        fields.clear();
        SplitFields(line, u'~', fields);
        if (auto entry = ParseStringResource(fields)) resource->FStrings.push_back(std::move(*entry));
    }
    return resource;
}

PL10NResource ReadL10NResource(std::string_view bytes, const AnsiDecoder& ansi) {
    return ParseL10NResource(DecodeCatalogueText(bytes, ansi));
}

std::optional<std::int32_t> LocaleFromFileName(std::u16string_view fileName) {
    const std::size_t dot = fileName.rfind(u'.');
    const std::u16string_view base = dot == std::u16string_view::npos ? fileName : fileName.substr(0, dot);
    if (base.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char16_t c : base) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    if (value == 0) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::u16string CatalogueFolderOf(std::u16string installPath) {
    if (installPath.empty()) return {};
    if (installPath.back() != u'\\') installPath += u'\\';
    return installPath + u"Messages";
}

const TL10NResource* FindL10NResource(const TL10NResources& resources, std::int32_t locale) {
    const TL10NResource* candidate = nullptr;
    for (const auto& resource : resources) {
        if (resource->FLocale == locale) return resource.get();
        if (resource->FLocale == (locale & 0x3FF)) candidate = resource.get();
    }
    return candidate;
}

TL10NResources& L10NResources() {
    static TL10NResources resources;
    return resources;
}

const TL10NResource* FindL10NResource(std::int32_t locale) { return FindL10NResource(L10NResources(), locale); }

}  // namespace vx::l10n
