#pragma once
// The running session of the add-in: its rows (the shows in start order), its tickers, and the
// engine library that guards and pulses the shows' windows. One per process, as the add-in is.
#include "addin/core/SessionFile.h"
#include "addin/core/ShowRectangles.h"
#include "addin/core/StateJson.h"
#include "addin/core/AddInMessages.h"
#include "addin/win/EngineLibrary.h"
#include "addin/win/ObjectModel.h"
#include "addin/win/TickerWindow.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx::addin {

// A failure the presenter is told about: the message (addin/core/AddInMessages.h) and the
// values of its placeholders.
struct UserMessage {
    AddInMessage message;
    std::u16string first;
    std::u16string second;
};
// Shows the message in a box (catalogue text, English default otherwise); never throws.
void ShowUserMessage(const UserMessage& message) noexcept;
// The message's text in the user's language (English when no catalogue has it).
std::u16string AddInText(const UserMessage& message);
// Runs `work`: every failure becomes a message box, and no exception leaves it. Whether the work
// was done.
template <typename Work>
bool Guarded(Work&& work) noexcept {
    try {
        work();
        return true;
    } catch (const UserMessage& message) {
        ShowUserMessage(message);
    } catch (const ObjectModelError& error) {
        ShowUserMessage({kCommandFailed, error.member() + u": " + error.description(), {}});
    } catch (...) {
        ShowUserMessage({kUnexpectedError, {}, {}});
    }
    return false;
}

// Reads the catalogues of the installation's Messages folder once, for the boxes and dialogs.
void LoadCataloguesOnce();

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

class AddInSession {
public:
    static AddInSession& Instance();

    // Launches; failures throw UserMessage after undoing what the launch had started.
    // The show starts on `startingSlide` (the last slide when the presentation has fewer).
    void LaunchShow(const HostObject& application, const std::u16string& file, std::int32_t from, std::int32_t count,
                    std::int32_t startingSlide = 1);
    void LaunchTiledWall(const HostObject& application, const std::u16string& file, std::int32_t columns, std::int32_t rows);
    void LaunchTicker(const HostObject& application, const std::u16string& file, std::int32_t monitor);
    // Runs every entry; the failures of single entries are shown one by one, and skipped lines
    // together at the end. Throws UserMessage when the file cannot be read.
    void LaunchSession(const HostObject& application, const std::u16string& file);
    void SaveSession(const std::u16string& file) const;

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
    // The engine's monitor table, in its order (the numbers the overlay shows).
    std::vector<Rectangle> MonitorTable() { return Monitors(Engine()); }
    // The engine's monitor-number overlay for `seconds`.
    void ShowMonitorNumbers(std::int32_t seconds) { Engine().ShowMonitorNumbers(seconds); }

    // The engine library beside the core; throws UserMessage when it cannot be loaded.
    EngineLibrary& Engine();

private:
    std::vector<Rectangle> Monitors(EngineLibrary& engine);
    // Opens the presentation and runs its show in a new window, recorded in `row` at once so
    // that a failure further on can close it.
    void OpenAndRun(const HostObject& application, const std::u16string& file, std::int32_t monitor, Row& row,
                    std::int32_t startingSlide = 1);
    // Places the row's windows on their bounds, then opens the session, guards them and turns
    // the pulse on; a failure before the guard closes everything the launch opened.
    void Start(Row row, const std::vector<Rectangle>& bounds);
    static void Close(Row& row) noexcept;
    // Runs `open` (the opening and running of the row's windows); a failure closes what the row
    // opened so far, an object-model error becoming the "show not started" message.
    template <class Open>
    static void OpenOrClose(Row& row, const std::u16string& file, Open open);
    static bool Ended(LaunchedWindow& window) noexcept;
    static std::optional<FollowedShow> RunningShowOf(Row& row);

    std::unique_ptr<EngineLibrary> engine_;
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
