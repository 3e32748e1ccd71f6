#pragma once
// The running session's rows (the shows in start order) and tickers, and the engine's session
// around them: opened with the first row, ended with Exit. What the row commands, the state
// query, a saved session and the presenter's views read.
#include "addin/core/SessionFile.h"
#include "addin/core/StateJson.h"
#include "addin/core/TickerLayout.h"
#include "addin/win/EngineLibrary.h"
#include "addin/win/ObjectModel.h"
#include "addin/win/TickerWindow.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx::addin {

// One slide-show window of a row: its presentation, window and view objects.
struct LaunchedWindow {
    HostObject presentation;
    HostObject window;
    HostObject view;
    std::int32_t monitor = 0;
    std::uint64_t hwnd = 0;
    bool ended = false;
};

struct Row {
    SessionEntry entry;  // as launched, for saving the session
    std::u16string title;
    std::int32_t slides = 0;
    std::vector<LaunchedWindow> windows;
};

// Ends the row's shows and closes their presentations, as far as the host still has them.
void CloseRow(Row& row) noexcept;

class RowRegistry {
public:
    explicit RowRegistry(EngineOnDemand& engine) : engine_(engine) {}
    RowRegistry(const RowRegistry&) = delete;
    RowRegistry& operator=(const RowRegistry&) = delete;

    // Opens the engine's session for the first row, guards the row's windows and turns the pulse
    // on; the row becomes the last one. Nothing here calls the host.
    void Guard(Row row);
    // A ticker on that monitor, laid out by its presentation; it runs until the session ends.
    void AddTicker(SessionEntry entry, TickerLayout layout, const ScreenRect& monitor);
    // What a saved session holds: the rows whose show still runs and the tickers, as launched.
    std::vector<SessionEntry> RunningEntries() const;

    // The live windows of the rows a row number selects; shows that ended on their own (the
    // presenter pressed Esc) are marked ended and left out.
    void ForRow(std::int32_t row, const std::function<void(LaunchedWindow&, const Row&)>& action);
    void Exit();
    SessionState State();
    // Where the presenter's views look: the first row whose show still runs (its first live
    // window), with its current slide; nothing when no show runs.
    struct FollowedShow {
        HostObject presentation;
        std::u16string title;
        std::int32_t slide = 0;
        std::int32_t slides = 0;
    };
    std::optional<FollowedShow> FirstRunningShow();
    // The show of a row (1-based) while it still runs.
    std::optional<FollowedShow> RunningShowOfRow(std::int32_t row);
    // The rows whose show still runs, each with its title.
    std::vector<std::pair<std::int32_t, std::u16string>> RunningRows();
    // Which session this is: a new number once a session has ended.
    std::uint64_t SessionNumber() const noexcept { return sessionNumber_; }

private:
    static bool Ended(LaunchedWindow& window) noexcept;
    static std::optional<FollowedShow> RunningShowOf(Row& row);

    EngineOnDemand& engine_;
    bool sessionOpen_ = false;
    std::uint64_t sessionNumber_ = 1;
    std::vector<Row> rows_;
    UniqueWindowClass tickerClass_;
    struct Ticker {
        SessionEntry entry;
        std::unique_ptr<TickerWindow> window;
    };
    std::vector<Ticker> tickers_;
};

}  // namespace vx::addin
