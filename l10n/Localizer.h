#pragma once
// Message catalogues in memory: decoding and parsing catalogue files, catalogues chosen by
// locale, entries found by two names. Portable core on UTF-16 text; the Windows side
// (Catalogues.h) reads the files and fills the process's catalogue list.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::l10n {

// One catalogue entry. Its texts point into the text of the catalogue that holds it.
struct TStringResource {
    std::u16string_view FFormName;       // form's component name, "<SP>" for a message, "<ALL>" for every form
    std::u16string_view FComponentName;  // control name, "<DEFAULT>" for the form, or the message key
    std::u16string_view FCaption;        // escapes already replaced
    std::u16string_view FHint;           // escapes already replaced; empty without a hint field
};

// Decodes bytes without a byte-order mark (the system's ANSI code page on Windows).
using AnsiDecoder = std::function<std::u16string(std::string_view bytes)>;

// One loaded catalogue file. Its entries point into the file's decoded text, in which the
// escapes of captions and hints are replaced in place: parsing makes no copy per entry.
//
// A catalogue made from a file's bytes keeps them as they were read and decodes and parses them
// when its entries are first needed, so that loading many catalogues costs little more than
// reading them while a process uses one language. Parsing at first use gives exactly the entries
// a parse at load gives. No lock is taken: should two threads parse at once, each parses its own
// copy and the first one published is kept.
//
// A catalogue is never copied or moved; it stays where it was made, behind a PL10NResource.
class TL10NResource {
public:
    std::int32_t FLocale = 0;  // from the file name; never 0 once loaded

    // A catalogue without entries.
    TL10NResource();
    // A catalogue of a decoded text, parsed at once.
    explicit TL10NResource(std::u16string text);
    // A catalogue of a file's bytes, decoded (`ansi` for a file without a byte-order mark) and
    // parsed when its entries are first needed.
    TL10NResource(std::string bytes, AnsiDecoder ansi);
    TL10NResource(const TL10NResource&) = delete;
    TL10NResource& operator=(const TL10NResource&) = delete;
    ~TL10NResource();

    // FStrings: the entries in the order of the lines, duplicates included; parsed on first use.
    // A catalogue whose parse runs out of memory has no entries.
    const std::vector<TStringResource>& Strings() const;

    // Whether the entries have been made (at construction from a text, or by a first use).
    bool Parsed() const noexcept;

    // First entry with exactly these names (case-sensitive). On a match sets caption and hint.
    bool FindStringResource(std::u16string_view formName, std::u16string_view componentName, std::u16string& caption,
                            std::u16string& hint) const;

private:
    // The decoded text with the escapes of captions and hints replaced, and its entries.
    struct Entries {
        std::u16string text;
        std::vector<TStringResource> FStrings;
    };
    static const Entries NoEntries;  // of a catalogue whose parse ran out of memory

    static std::unique_ptr<Entries> ParseText(std::u16string text);
    const Entries& Parse() const;

    // The file as read at load (empty for a catalogue made from a text). Kept after parsing:
    // another thread's parse may still be reading it.
    std::string bytes_;
    AnsiDecoder ansi_;
    mutable std::atomic<const Entries*> entries_{nullptr};
};

using PL10NResource = std::unique_ptr<TL10NResource>;
using TL10NResources = std::vector<PL10NResource>;

// One escape of catalogue and default texts.
struct TReplacePatterns {
    std::u16string_view Old;
    std::u16string_view New;
};
inline constexpr std::array<TReplacePatterns, 4> ReplacePatternTable{{
    {u"<1310>", u"\r\n"},
    {u"<13>", u"\r"},
    {u"<10>", u"\n"},
    {u"<9>", u"\t"},
}};

// A catalogue file's text: the encoding chosen by its byte-order mark (UTF-8, UTF-16 LE,
// UTF-16 BE, else `ansi`), the mark dropped, the text ended at its first NUL. Malformed UTF-8
// decodes to U+FFFD per bad byte; an odd last byte of UTF-16 is dropped.
std::u16string DecodeCatalogueText(std::string_view bytes, const AnsiDecoder& ansi);

// The text's lines, split at CR LF, lone LF and lone CR.
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

// Splits Line at every Separator into Fields (views into Line); the part after the last
// separator is added even when empty.
void SplitFields(std::u16string_view line, char16_t separator, std::vector<std::u16string_view>& fields);

// The entry of one line's fields, which are views into `text`: delimiters dropped from caption
// and hint, whose escapes are replaced in place in `text`; the entry points into `text`. A line
// of fewer than three fields gives no entry.
std::optional<TStringResource> ParseStringResource(const std::vector<std::u16string_view>& fields, std::u16string& text);

// Replaces every occurrence of Old, left to right without overlaps; the inserted text is not
// scanned again. Escapes and placeholders are replaced this way.
void ReplaceAll(std::u16string& text, std::u16string_view old, std::u16string_view replacement);

// Replaces the escapes of ReplacePatternTable in place, with the result of applying the table row
// by row (no two escapes can overlap, and what they insert cannot form one).
void ApplyReplacePatterns(std::u16string& text);

// A catalogue of every entry of a decoded catalogue text, in line order; FLocale is left 0.
PL10NResource ParseL10NResource(std::u16string text);

// The entries of a catalogue file's bytes, decoded and parsed at once.
PL10NResource ReadL10NResource(std::string_view bytes, const AnsiDecoder& ansi);

// A catalogue of a catalogue file's bytes as read, decoded and parsed at its first lookup.
PL10NResource DeferL10NResource(std::string bytes, AnsiDecoder ansi);

// The locale number that a catalogue file name stands for: the base name (up to the last ".")
// as hexadecimal digits of either case that fit 32 bits, not 0. Nothing for any other name.
std::optional<std::int32_t> LocaleFromFileName(std::u16string_view fileName);

// The catalogue folder below an installation path: "\" added unless present, then "Messages";
// empty without an installation path.
std::u16string CatalogueFolderOf(std::u16string installPath);

// The catalogue for a locale in a list: an exact match at once, else the last catalogue named
// for the locale's primary language, else null.
const TL10NResource* FindL10NResource(const TL10NResources& resources, std::int32_t locale);

// The process's loaded catalogues (module state): filled once at load, emptied at shut-down.
TL10NResources& L10NResources();

// The catalogue chosen for a locale among the process's loaded catalogues, or null.
const TL10NResource* FindL10NResource(std::int32_t locale);

}  // namespace vx::l10n
