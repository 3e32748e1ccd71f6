// Catalogue decoding, parsing and lookups: the portable core of the catalogue unit.
#include "l10n/Localizer.h"

#include "common/ByteOrderMark.h"
#include "common/HexDigits.h"
#include "common/Utf16Bytes.h"
#include "common/Utf8.h"

#include <algorithm>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vx::l10n {
namespace {

// The bytes up to the first NUL byte. In UTF-8 and in every ANSI code page a 0 byte is the NUL
// character and never part of another one, so cutting the bytes ends the text at its first NUL.
std::string_view BeforeNul(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

// Index of the first unit at or after `from` that is `a` or `b`, else text.size(). Catalogue
// texts are long runs of plain characters, compared eight units at a time where SSE2 is there.
std::size_t FindEither(std::u16string_view text, std::size_t from, char16_t a, char16_t b) {
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(static_cast<short>(a)), wantB = _mm_set1_epi16(static_cast<short>(b));
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(block, wantA), _mm_cmpeq_epi16(block, wantB)));
        if (hits != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(hits))) / 2;
    }
#endif
    for (; i < text.size(); ++i)
        if (text[i] == a || text[i] == b) return i;
    return text.size();
}

// UTF-16 up to its first NUL unit; an odd last byte is dropped.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string text = Utf16FromBytes(bytes, bigEndian ? ByteOrder::BigEndian : ByteOrder::LittleEndian);
    text.resize(UpToNul(text).size());
    return text;
}

// A caption or hint field without its first and last character, whatever they are.
std::u16string_view WithoutDelimiters(std::u16string_view field) {
    return field.size() < 2 ? std::u16string_view() : field.substr(1, field.size() - 2);
}

// Replaces the escapes of [first, last) in one pass and gives the new end. Every replacement is
// shorter than its escape, so the text only moves towards `first`.
char16_t* ReplaceEscapes(char16_t* first, char16_t* last) {
    using Traits = std::char_traits<char16_t>;
    const std::u16string_view text(first, static_cast<std::size_t>(last - first));
    char16_t* write = first;
    std::size_t read = 0;
    while (read < text.size()) {
        const std::size_t open = FindEither(text, read, u'<', u'<');
        Traits::move(write, first + read, open - read);
        write += open - read;
        if (open == text.size()) break;
        const std::u16string_view rest = text.substr(open);
        const auto escape = std::find_if(ReplacePatternTable.begin(), ReplacePatternTable.end(),
                                         [&](const TReplacePatterns& row) { return rest.starts_with(row.Old); });
        if (escape == ReplacePatternTable.end()) {
            *write++ = u'<';
            read = open + 1;
        } else {
            write = std::copy(escape->New.begin(), escape->New.end(), write);
            read = open + escape->Old.size();
        }
    }
    return write;
}

// Replaces the escapes of `part`, a view into `text`, in place; gives what the part became.
std::u16string_view ReplaceEscapesIn(std::u16string& text, std::u16string_view part) {
    if (FindEither(part, 0, u'<', u'<') == part.size()) return part;
    char16_t* first = text.data() + (part.data() - text.data());
    return {first, static_cast<std::size_t>(ReplaceEscapes(first, first + part.size()) - first)};
}

}  // namespace

const TL10NResource::Entries TL10NResource::NoEntries;

TL10NResource::TL10NResource() : TL10NResource(std::u16string()) {}

TL10NResource::TL10NResource(std::u16string text) : entries_(ParseText(std::move(text)).release()) {}

TL10NResource::TL10NResource(std::string bytes, AnsiDecoder ansi) : bytes_(std::move(bytes)), ansi_(std::move(ansi)) {}

TL10NResource::~TL10NResource() {
    const Entries* entries = entries_.load(std::memory_order_acquire);
    if (entries != &NoEntries) delete entries;
}

std::unique_ptr<TL10NResource::Entries> TL10NResource::ParseText(std::u16string text) {
    auto entries = std::make_unique<Entries>();
    entries->text = std::move(text);
    const std::vector<std::u16string_view> lines = SplitLines(entries->text);
    entries->FStrings.reserve(lines.size());
    std::vector<std::u16string_view> fields;
    for (const auto line : lines) {
        if (line.empty() || line.front() == u';') continue;
        fields.clear();
        SplitFields(line, u'~', fields);
        if (auto entry = ParseStringResource(fields, entries->text)) entries->FStrings.push_back(*entry);
    }
    return entries;
}

const TL10NResource::Entries& TL10NResource::Parse() const {
    if (const Entries* made = entries_.load(std::memory_order_acquire)) return *made;
    const Entries* parsed = &NoEntries;
    try {
        parsed = ParseText(DecodeCatalogueText(bytes_, ansi_)).release();
    } catch (const std::bad_alloc&) {
        // Stays without entries, so that every later lookup gives the same answer.
    }
    const Entries* published = nullptr;
    if (entries_.compare_exchange_strong(published, parsed, std::memory_order_acq_rel, std::memory_order_acquire))
        return *parsed;
    // Another thread published its parse of the same bytes first.
    if (parsed != &NoEntries) delete parsed;
    return *published;
}

const std::vector<TStringResource>& TL10NResource::Strings() const { return Parse().FStrings; }

bool TL10NResource::Parsed() const noexcept { return entries_.load(std::memory_order_acquire) != nullptr; }

bool TL10NResource::FindStringResource(std::u16string_view formName, std::u16string_view componentName,
                                       std::u16string& caption, std::u16string& hint) const {
    for (const auto& entry : Strings()) {
        if (entry.FFormName == formName && entry.FComponentName == componentName) {
            caption = entry.FCaption;
            hint = entry.FHint;
            return true;
        }
    }
    return false;
}

std::u16string DecodeCatalogueText(std::string_view bytes, const AnsiDecoder& ansi) {
    const MarkedBytes marked = SplitByteOrderMark(bytes);
    switch (marked.mark) {
        case ByteOrderMark::Utf8: return Utf16FromUtf8(BeforeNul(marked.text));
        case ByteOrderMark::Utf16LittleEndian: return DecodeUtf16(marked.text, false);
        case ByteOrderMark::Utf16BigEndian: return DecodeUtf16(marked.text, true);
        case ByteOrderMark::None: break;
    }
    return ansi(BeforeNul(bytes));
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = FindEither(text, start, u'\r', u'\n');
        lines.push_back(text.substr(start, end - start));
        if (end == text.size()) break;
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

void SplitFields(std::u16string_view line, char16_t separator, std::vector<std::u16string_view>& fields) {
    std::size_t start = 0;
    for (std::size_t at; (at = FindEither(line, start, separator, separator)) != line.size(); start = at + 1)
        fields.push_back(line.substr(start, at - start));
    fields.push_back(line.substr(start));
}

std::optional<TStringResource> ParseStringResource(const std::vector<std::u16string_view>& fields, std::u16string& text) {
    if (fields.size() < 3) return std::nullopt;
    // Caption before hint; each is rewritten inside its own field.
    const std::u16string_view caption = ReplaceEscapesIn(text, WithoutDelimiters(fields[2]));
    const std::u16string_view hint =
        fields.size() >= 4 ? ReplaceEscapesIn(text, WithoutDelimiters(fields[3])) : std::u16string_view();
    return TStringResource{fields[0], fields[1], caption, hint};
}

void ReplaceAll(std::u16string& text, std::u16string_view old, std::u16string_view replacement) {
    for (std::size_t at = text.find(old); at != std::u16string::npos; at = text.find(old, at + replacement.size()))
        text.replace(at, old.size(), replacement);
}

void ApplyReplacePatterns(std::u16string& text) {
    text.resize(static_cast<std::size_t>(ReplaceEscapes(text.data(), text.data() + text.size()) - text.data()));
}

PL10NResource ParseL10NResource(std::u16string text) { return std::make_unique<TL10NResource>(std::move(text)); }

PL10NResource ReadL10NResource(std::string_view bytes, const AnsiDecoder& ansi) {
    return ParseL10NResource(DecodeCatalogueText(bytes, ansi));
}

PL10NResource DeferL10NResource(std::string bytes, AnsiDecoder ansi) {
    return std::make_unique<TL10NResource>(std::move(bytes), std::move(ansi));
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
