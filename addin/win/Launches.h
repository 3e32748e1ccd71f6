#pragma once
// The add-in's launches and session commands as plain C++ functions: what the exports call, and
// what the add-in's own dialogs call once the presenter has chosen. `application` is the host's
// application object. Every function reports its failures to the user itself (a message box
// from the catalogues) and lets no exception out; each returns whether it did what was asked.
#include <oaidl.h>

#include <cstdint>
#include <string>

namespace vx::addin {

// One show of the presentation, one window per monitor from `fromMonitor` over `monitorCount`
// monitors (clamped to the monitors there are), from `startingSlide`; it becomes the next row.
bool LaunchShow(IDispatch* application, const std::u16string& file, std::int32_t fromMonitor, std::int32_t monitorCount,
                std::int32_t startingSlide = 1);
// One show whose single window spans the bounding rectangle of monitors 1..columns*rows.
bool LaunchTiledWall(IDispatch* application, const std::u16string& file, std::int32_t columns, std::int32_t rows);
// A ticker along the bottom of the monitor, laid out by the presentation's first slide.
bool LaunchTicker(IDispatch* application, const std::u16string& file, std::int32_t monitor);
// Every entry of a session file, in order.
bool LaunchSession(IDispatch* application, const std::u16string& sessionFile);
// Writes the running session (its shows, tiled walls and tickers as launched) as a session
// file, UTF-8 with its byte-order mark.
bool SaveSession(const std::u16string& sessionFile);
// Ends every show and ticker, the guard, the pulse and the session.
void ExitSession(IDispatch* application);
// The add-in's dialogs (addin/dialogs), in the user's language, then the launches above with
// what the presenter chose; Cancel starts nothing. Each returns whether something started.
// The settings of one show, prefilled with what the macro was given.
bool LaunchShowAfterSettings(IDispatch* application, const std::u16string& file, std::int32_t fromMonitor,
                             std::int32_t monitorCount);
// Start shows: every line as its own show, in line order.
bool LaunchShowsFromDialog(IDispatch* application);
bool LaunchTiledWallFromDialog(IDispatch* application);
bool LaunchTickerFromDialog(IDispatch* application);
// The state query's JSON (addin/core/StateJson.h, ShowStatesJson).
std::u16string ShowStates();

}  // namespace vx::addin
