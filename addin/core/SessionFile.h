#pragma once
// Session files: their text read and written, and the files their entries name.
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

}  // namespace vx::addin
