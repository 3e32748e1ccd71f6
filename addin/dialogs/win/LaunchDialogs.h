#pragma once
// The add-in's launch dialogs: modal dialogs of the system's dialog class, made from the forms
// of DialogForms.h, with their texts from the catalogues (English otherwise). Each takes what it
// shows and returns what the user chose, or nothing on Cancel; the caller starts the shows.
#include "addin/dialogs/core/LaunchChoices.h"
#include "l10n/UserMessages.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vx::addin::dialogs {

// What every launch dialog needs from its caller.
struct DialogHost {
    HWND owner = nullptr;                 // disabled while the dialog is open; may be null
    std::vector<MonitorBounds> monitors;  // the engine's monitor table, in its order
    std::function<void()> showMonitorNumbers;  // puts each monitor's number on it (and returns)
    std::int32_t locale = l10n::UserLocale();  // chooses the catalogue
    FileExists fileExists;                // the system's test when empty
    // The number of slides of an existing presentation (its full path), or nothing when it cannot
    // be told; asked when a presentation is named, to bound the starting slide. May be empty.
    std::function<std::optional<std::int32_t>(const std::u16string& presentation)> slideCount;
};

// Start shows: the lines given (one empty line when none), each show's presentation, first
// monitor, number of monitors and starting slide; Start gives every line's choice. The starting
// slide's arrows stop at the presentation's slide count once the host's slideCount has told it
// (when the dialog opens with a presentation named, when a presentation field is left, and after
// Browse).
std::optional<std::vector<ShowChoice>> RunStartShowsDialog(const DialogHost& host,
                                                           const std::vector<ShowChoice>& lines = {});

// The settings of one show before it starts, prefilled with what the macro was given.
std::optional<ShowChoice> RunShowSettingsDialog(const DialogHost& host, const ShowChoice& show);

std::optional<TiledWallChoice> RunTiledWallDialog(const DialogHost& host, const TiledWallChoice& wall = {});

std::optional<TickerChoice> RunTickerDialog(const DialogHost& host, const TickerChoice& ticker = {});

}  // namespace vx::addin::dialogs
