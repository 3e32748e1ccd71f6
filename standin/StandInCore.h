#pragma once
// Portable rules of the stand-in presentation host: journal value quoting, the package name a
// host of a given version loads, macro texts, the stand-in's session file format, slide
// navigation of a running show and the mapping of row numbers to shows.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx::standin {

// A journal text value: in double quotes, with \" \\ \r \n \t escaped.
std::u16string QuoteJournalText(std::u16string_view text);

// The add-in package a host of this version text loads: "Vistaplex.ppa" below "12.0" by ordinal
// comparison of UTF-16 code units (a proper prefix sorts first), else "Vistaplex.ppam".
std::u16string PackageFileForVersion(std::u16string_view version);

// "Package!Macro" split at the first "!"; nullopt when there is no "!".
struct MacroReference {
    std::u16string package;
    std::u16string macro;
};
std::optional<MacroReference> SplitMacroText(std::u16string_view text);

// ASCII case-insensitive equality (macro and package names, as the host matches them).
bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

// The substitute add-in's macros and the arguments each takes after the macro text; a call with
// another count fails, and each argument is converted to its kind.
enum class MacroArgumentKind : std::uint8_t { Text, Int, Bool };
struct SubstituteMacro {
    std::u16string_view name;
    std::array<MacroArgumentKind, 4> kinds;
    std::size_t count;
    std::span<const MacroArgumentKind> Arguments() const { return {kinds.data(), count}; }
};
std::span<const SubstituteMacro> SubstituteMacros();
// The macro of that name (ASCII case ignored); nothing when the add-in has none.
const SubstituteMacro* FindSubstituteMacro(std::u16string_view name);

// An HRESULT written as "0x" and up to eight hexadecimal digits, or as a signed decimal number.
std::optional<std::int32_t> ParseScode(std::u16string_view text);

// Session files of the stand-in: one entry per line, fields separated by "|":
//   show|<presentation>|<from monitor>|<monitor count>
//   tiled|<presentation>|<columns>|<rows>
//   crawl|<layout file>|<monitor>
// Blank lines and lines starting with "#" or ";" are ignored; kinds match without regard to
// ASCII case; spaces around fields are trimmed. Every other line is an error and is skipped.
enum class SessionEntryKind { Show, TiledWall, Ticker };
struct SessionEntry {
    SessionEntryKind kind = SessionEntryKind::Show;
    std::u16string file;
    std::int32_t first = 1;   // from monitor, columns or monitor
    std::int32_t second = 1;  // monitor count or rows (unused for tickers)
};
struct SessionFile {
    std::vector<SessionEntry> entries;
    std::vector<std::u16string> errors;  // "line N: reason"
};
SessionFile ParseSessionFile(std::u16string_view text);

// A relative file name of a session entry is taken relative to the session file's folder.
std::u16string ResolveBesideFile(std::u16string_view sessionFile, std::u16string_view name);

// What a running show displays.
enum class ShowMode { Normal, Black, White, Paused };
std::u16string_view ShowModeName(ShowMode mode);

class SlideNavigator {
public:
    explicit SlideNavigator(std::int32_t slideCount);
    std::int32_t Slide() const { return slide_; }
    std::int32_t SlideCount() const { return count_; }
    std::int32_t LastViewed() const { return lastViewed_; }  // 0 before any move

    void First() { MoveTo(1); }
    void Previous() { MoveTo(slide_ - 1); }
    void Next() { MoveTo(slide_ + 1); }
    void Last() { MoveTo(count_); }
    void GotoLastViewed();
    bool GotoIndex(std::int32_t index);  // false (and no move) outside 1..count

private:
    void MoveTo(std::int32_t slide);
    std::int32_t count_;
    std::int32_t slide_ = 1;
    std::int32_t lastViewed_ = 0;
};

// The shows a row number selects among `showCount` running shows, numbered from 1 in the order
// they were started: row 0 selects every show, rows 1..showCount one show, any other none.
std::vector<std::size_t> ShowsForRow(std::int32_t row, std::size_t showCount);

// The monitor numbers a launch covers, from `from` for `count` monitors, clamped to 1..available.
struct MonitorSpan {
    std::int32_t first = 1;
    std::int32_t last = 0;  // last < first: no monitor
};
MonitorSpan SpanMonitors(std::int32_t from, std::int32_t count, std::int32_t available);

// The title a show displays: the file name without folder and extension.
std::u16string PresentationTitle(std::u16string_view file);

}  // namespace vx::standin
