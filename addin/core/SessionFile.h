#pragma once
// The add-in's portable rules: session files (reading and writing), row numbers, the monitors a
// launch covers, presentation titles, the state query's JSON and the ticker's layout.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::addin {

// Session files: text, one entry per line, fields separated by "|":
//   show|<presentation>|<from monitor>|<monitor count>[|<starting slide>]
//   tiled|<presentation>|<columns>|<rows>
//   crawl|<layout presentation>|<monitor>
// Blank lines and lines starting with "#" or ";" are ignored; kinds match without regard to
// ASCII case; spaces around fields are trimmed. Every other line is an error and is skipped. A show
// without a starting slide starts on slide 1, and one that starts on slide 1 is written without it,
// so files stay readable by add-ins that know only four fields.
enum class SessionEntryKind { Show, TiledWall, Ticker };
struct SessionEntry {
    SessionEntryKind kind = SessionEntryKind::Show;
    std::u16string file;
    std::int32_t first = 1;   // from monitor, columns or monitor
    std::int32_t second = 1;  // monitor count or rows (1 for tickers)
    std::int32_t startingSlide = 1;  // shows only
    bool operator==(const SessionEntry&) const = default;
};
struct SessionFile {
    std::vector<SessionEntry> entries;
    std::vector<std::u16string> errors;  // "line N: reason"
};
SessionFile ParseSessionFile(std::u16string_view text);
// A session file's bytes as text: UTF-16 LE after its byte-order mark, else UTF-8 (with or without
// its mark). Nothing when the bytes are not well formed in that encoding (UTF-16 of an odd length,
// malformed UTF-8): such a file is refused whole rather than its file names read wrongly.
std::optional<std::u16string> DecodeSessionFile(std::string_view bytes);
// The text of a session file that ParseSessionFile reads back as these entries (file names are
// written as they are; a name holding "|" or a line break cannot be written and is left out).
std::u16string FormatSessionFile(const std::vector<SessionEntry>& entries);

// A relative file name of a session entry is taken relative to the session file's folder.
std::u16string ResolveBesideFile(std::u16string_view sessionFile, std::u16string_view name);

// The rows a row number selects among `rowCount` rows, numbered from 1 in the order they were
// started: row 0 selects every row, rows 1..rowCount one row, any other none.
std::vector<std::size_t> RowsForNumber(std::int32_t row, std::size_t rowCount);

// The monitor numbers a launch covers, from `from` for `count` monitors, clamped to 1..available.
struct MonitorSpan {
    std::int32_t first = 1;
    std::int32_t last = 0;  // last < first: no monitor
};
MonitorSpan SpanMonitors(std::int32_t from, std::int32_t count, std::int32_t available);
// A tiled wall of columns x rows monitors covers monitors 1..columns*rows, clamped.
MonitorSpan SpanWall(std::int32_t columns, std::int32_t rows, std::int32_t available);

struct Rectangle {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rectangle&) const = default;
};
// The smallest rectangle holding every one of them (empty input: all zero).
Rectangle BoundingRectangle(const std::vector<Rectangle>& parts);

// The title of a presentation: its file name without folder and extension.
std::u16string PresentationTitle(std::u16string_view file);

// What a row of the state query reports.
enum class ShowMode { Running, Black, White, Paused, Ended };
std::u16string_view ShowModeName(ShowMode mode);
// The mode for a slide-show view's State (ppSlideShowRunning 1, Paused 2, BlackScreen 3,
// WhiteScreen 4, Done 5); any other value reads as running.
ShowMode ModeOfViewState(std::int32_t state);

struct WindowState {
    std::int32_t monitor = 0;
    std::uint64_t hwnd = 0;
};
struct RowState {
    std::int32_t row = 0;
    bool tiledWall = false;
    std::u16string title;
    std::u16string file;
    std::int32_t slide = 0;   // current slide position (0 when ended)
    std::int32_t slides = 0;  // slide count
    ShowMode mode = ShowMode::Running;
    std::vector<WindowState> windows;
};
struct TickerState {
    std::u16string file;
    std::int32_t monitor = 0;
    std::uint64_t hwnd = 0;
};
struct SessionState {
    bool open = false;
    std::vector<RowState> rows;
    std::vector<TickerState> tickers;
};
// The state query's JSON (one line, UTF-16 text):
// {"session":"open"|"closed","rows":[{"row":1,"kind":"show"|"tiledwall","title":"...",
//  "file":"...","slide":3,"slides":10,"mode":"running"|"black"|"white"|"paused"|"ended",
//  "windows":[{"monitor":1,"hwnd":"0x1A2B"}]}],"tickers":[{"file":"...","monitor":1,"hwnd":"0x..."}]}
std::u16string ShowStatesJson(const SessionState& state);
// A JSON string literal of the text (quotes, backslashes and control characters escaped).
std::u16string JsonString(std::u16string_view text);

// The ticker's look, taken from its layout presentation's first slide.
struct TickerLayout {
    std::u16string text;
    std::u16string fontName = u"Arial";
    double fontSize = 28;  // points
    bool bold = true;
    std::uint32_t textColour = 0x0000D6FF;        // COLORREF (0x00BBGGRR)
    std::uint32_t backgroundColour = 0x002A1B0D;  // COLORREF
};
// The ticker's running text: the slide's texts in order, their paragraphs (separated by "\r",
// "\n" or "\v" as text frames give them) joined by a separator; blank ones left out.
std::u16string TickerText(const std::vector<std::u16string>& shapeTexts);
// The band's height on a monitor of that height, and the font's pixel height for a size in
// points at 96 dpi, fitted into the band.
std::int32_t TickerBandHeight(std::int32_t monitorHeight);
std::int32_t TickerFontPixels(double points, std::int32_t bandHeight);
// Where the text starts after `elapsedMs` of scrolling at `pixelsPerSecond`: from the band's
// right edge leftwards, starting over once the whole text has left the band.
std::int32_t TickerTextLeft(std::int64_t elapsedMs, std::int32_t pixelsPerSecond, std::int32_t bandWidth,
                            std::int32_t textWidth);

// As much of the text as fits into the caller's buffer of `capacity` UTF-16 code units with its
// NUL (nothing without a buffer); the result is the whole text's length, so that a caller whose
// buffer was too small can ask again with a larger one.
std::int32_t CopyTextFitting(std::u16string_view text, char16_t* buffer, std::int32_t capacity);

// The version the add-in core was built as: the project's one version number, which the package's
// loader was generated with too.
std::u16string AddInVersion();
// The whole text and its NUL copied into the caller's buffer of `capacity` UTF-16 code units; the
// result is the text's length without the NUL. When it does not fit, or there is no buffer, the
// buffer is left untouched and the result is 0.
std::int32_t CopyWholeText(std::u16string_view text, char16_t* buffer, std::int32_t capacity);

}  // namespace vx::addin
