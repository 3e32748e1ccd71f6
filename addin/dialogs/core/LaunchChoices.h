#pragma once
// What the launch dialogs ask for and how the user's typing becomes choices: the lines of the
// Start-shows dialog, the tiled wall and the ticker, each checked against the monitors there are
// and the files that exist. Portable: the dialogs hand in texts as typed and get back either the
// choices or the first problem, which names the field to correct and the message to show.
#include "common/ScreenRect.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx::addin::dialogs {

// A monitor of the engine's monitor table: its number (as the overlay shows it) and its bounds.
struct MonitorBounds {
    std::int32_t number = 1;
    ScreenRect rect;
};

// One show: a presentation spanning monitorCount monitors from fromMonitor, from startingSlide.
struct ShowChoice {
    std::u16string presentation;
    std::int32_t fromMonitor = 1;
    std::int32_t monitorCount = 1;
    std::int32_t startingSlide = 1;
    bool operator==(const ShowChoice&) const = default;
};

// One show over a grid of monitors, columns across and rows down.
struct TiledWallChoice {
    std::u16string presentation;
    std::int32_t columns = 1;
    std::int32_t rows = 1;
    bool operator==(const TiledWallChoice&) const = default;
};

// A ticker laid out by a presentation, on one monitor.
struct TickerChoice {
    std::u16string presentation;
    std::int32_t monitor = 1;
    bool operator==(const TickerChoice&) const = default;
};

// The fields of the dialogs, by what they hold.
enum class Field { Presentation, FromMonitor, MonitorCount, StartingSlide, Columns, Rows, Monitor };

// A message of the catalogue (form "<SP>") with its English default text.
struct DialogMessage {
    std::u16string_view key;
    std::u16string_view defaultText;  // written with catalogue escapes; "%s1%", "%s2%" as `values` says
    int values;                       // how many placeholders the dialogs fill in: 0, 1 or 2
    std::u16string_view note;         // where it is shown and what the values are, for translators
};

// Every message of the dialogs, in the order the translator's template lists them.
std::span<const DialogMessage> DialogMessages();
// The message of this key (one of DialogMessages()).
const DialogMessage& MessageOf(std::u16string_view key);

// Why the dialog cannot start: the field to correct (on `line`, 0-based, in the Start-shows
// dialog; 0 elsewhere), the message and the values for its placeholders.
struct Problem {
    std::size_t line = 0;
    Field field = Field::Presentation;
    const DialogMessage* message = nullptr;
    std::u16string value1;
    std::u16string value2;
    bool operator==(const Problem&) const = default;
};

// A line of the Start-shows dialog as typed.
struct ShowLineText {
    std::u16string presentation;
    std::u16string fromMonitor;
    std::u16string monitorCount;
    std::u16string startingSlide;
    bool operator==(const ShowLineText&) const = default;
};

// The texts a line shows for a choice (to prefill the dialog).
ShowLineText TextOf(const ShowChoice& choice);

// Whether a file exists; the dialogs pass the system's test, the tests their own.
using FileExists = std::function<bool(const std::u16string& path)>;

// A presentation's name as typed, as the checks read it: blanks around it and double quotes
// around the whole path dropped.
std::u16string PresentationPath(std::u16string_view typed);

// A whole number as a user types it: decimal, an optional sign, blanks around it allowed.
std::optional<std::int32_t> ParseWholeNumber(std::u16string_view text);

// The lines of the Start-shows dialog as choices: each presentation named (blanks around it and
// double quotes around the whole path dropped) and existing, the
// first monitor one of `monitors`, the monitors it spans all there, the starting slide 1 or more,
// and no monitor used by two lines. The first problem, in line order, otherwise.
std::variant<std::vector<ShowChoice>, Problem> CheckShowLines(std::span<const ShowLineText> lines,
                                                             std::span<const MonitorBounds> monitors,
                                                             const FileExists& fileExists);

// The tiled-wall dialog's fields: columns and rows 1 or more, and the wall no larger than the
// monitors there are.
std::variant<TiledWallChoice, Problem> CheckTiledWall(std::u16string_view presentation, std::u16string_view columns,
                                                     std::u16string_view rows, std::span<const MonitorBounds> monitors,
                                                     const FileExists& fileExists);

// The ticker dialog's fields: the layout presentation and a monitor that exists.
std::variant<TickerChoice, Problem> CheckTicker(std::u16string_view presentation, std::u16string_view monitor,
                                               std::span<const MonitorBounds> monitors, const FileExists& fileExists);

// Most lines the Start-shows dialog offers: no two shows share a monitor, so one per monitor.
std::size_t MaxShowLines(std::span<const MonitorBounds> monitors) noexcept;

// The bounds of a monitor as the dialogs list them: "1280 x 1024 (0, 0)".
std::u16string BoundsText(const MonitorBounds& monitor);

}  // namespace vx::addin::dialogs
