#pragma once
// The launch dialogs' forms: every control with its component name (by which the catalogues
// translate it), kind, place in dialog units, English text and what the dialog does with it.
// Portable; the Windows side makes the dialogs from these tables, and the catalogue checker
// knows the names from them.
#include "addin/dialogs/core/LaunchChoices.h"
#include "library/presenter/FormModel.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vx::addin::dialogs {

// Where a control sits: above the show lines, on every show line (its top is relative to the
// line's), or below the lines (its top is relative to the end of the lines).
enum class Band { Top, Line, Bottom };

// What the dialog does with a control.
enum class Role {
    Caption,         // a label or header
    Entry,           // a text box of a field
    Browse,          // opens the file-open dialog for the presentation beside it
    AddLine,         // adds a show line
    RemoveLine,      // removes its show line
    MonitorList,     // the monitors there are
    MonitorNumbers,  // shows the monitor numbers on the monitors
    MonitorMap,      // the monitors drawn in their arrangement; a click places the selected line
    Problem,         // why the dialog cannot start yet
    Start,           // the default button: checks the fields and closes with the choices
    Cancel,          // closes with no choice
};

struct DialogItem {
    presenter::ControlLayout layout;  // name, kind, place in dialog units, English caption
    Band band;
    Role role;
    int id;                          // control identifier; on a line: its column on the line
    std::optional<Field> field;      // the field an entry holds
    std::u16string_view note;        // for translators
};

// Control identifiers of the buttons that the dialog manager knows by number.
inline constexpr int kStartId = 1;   // IDOK: Enter presses it
inline constexpr int kCancelId = 2;  // IDCANCEL: Esc presses it

// Control identifier of a line's control: by the line (0-based) and the item's column id.
inline constexpr int kLineIdBase = 1000;
inline constexpr int kLineIdStride = 16;
constexpr int LineControlId(std::size_t line, int column) noexcept {
    return kLineIdBase + static_cast<int>(line) * kLineIdStride + column;
}

struct DialogForm {
    std::u16string_view name;   // the form's component name in the catalogues
    std::u16string_view title;  // English title; the catalogue's "<DEFAULT>" entry replaces it
    std::u16string_view note;   // for translators
    int width;                  // client width in dialog units
    int linesTop;               // where the first show line begins (forms with lines)
    int lineHeight;             // 0: the form has no show lines
    int bottomHeight;           // height of the band below the lines (forms with lines)
    int height;                 // client height in dialog units (forms without lines)
    std::vector<DialogItem> items;

    bool HasLines() const noexcept { return lineHeight > 0; }
    // The client height with this many show lines.
    int HeightWith(std::size_t lines) const noexcept;
    const DialogItem* Find(std::u16string_view name) const noexcept;
};

// Start shows: one line per show; the settings dialog: the same for one show, without adding
// or removing lines; the tiled wall; the ticker.
const DialogForm& StartShowsForm();
const DialogForm& ShowSettingsForm();
const DialogForm& TiledWallForm();
const DialogForm& TickerForm();
std::span<const DialogForm* const> DialogForms();

// The form's model for localisation: each control once, the form captioned with its title.
presenter::FormModel ModelOf(const DialogForm& form);

}  // namespace vx::addin::dialogs
