#include "addin/win/RowRegistry.h"

#include "addin/core/Rows.h"

#include <algorithm>

namespace vx::addin {
namespace {

constexpr std::int32_t kViewStateDone = 5;  // ppSlideShowDone

}  // namespace

void CloseRow(Row& row) noexcept {
    for (LaunchedWindow& window : row.windows) {
        try {
            if (window.view && !window.ended) window.view.Call(L"Exit");
        } catch (...) {
        }
        try {
            if (window.presentation) window.presentation.Call(L"Close");
        } catch (...) {
        }
    }
    row.windows.clear();
}

void RowRegistry::Guard(Row row) {
    EngineLibrary& engine = engine_.Get();
    if (!sessionOpen_) {
        engine.StartVistaplexSession();
        sessionOpen_ = true;
    }
    for (const LaunchedWindow& window : row.windows) engine.RegisterSlideShowWindow(reinterpret_cast<HWND>(window.hwnd));
    engine.StartVistaplex();
    rows_.push_back(std::move(row));
}

void RowRegistry::AddTicker(SessionEntry entry, TickerLayout layout, const ScreenRect& monitor) {
    if (!tickerClass_) tickerClass_ = RegisterTickerClass();
    auto window = std::make_unique<TickerWindow>(tickerClass_.name(), std::move(layout), monitor);
    tickers_.push_back(Ticker{std::move(entry), std::move(window)});
}

std::vector<SessionEntry> RowRegistry::RunningEntries() const {
    std::vector<SessionEntry> entries;
    for (const Row& row : rows_)
        if (std::any_of(row.windows.begin(), row.windows.end(), [](const LaunchedWindow& w) { return !w.ended; }))
            entries.push_back(row.entry);
    for (const Ticker& ticker : tickers_) entries.push_back(ticker.entry);
    return entries;
}

bool RowRegistry::Ended(LaunchedWindow& window) noexcept {
    if (window.ended) return true;
    try {
        window.ended = window.view.Int(L"State") == kViewStateDone;
    } catch (...) {
        window.ended = true;  // the view is gone with its window
    }
    return window.ended;
}

void RowRegistry::ForRow(std::int32_t number, const std::function<void(LaunchedWindow&, const Row&)>& action) {
    for (std::size_t index : RowsForNumber(number, rows_.size())) {
        Row& row = rows_[index];
        for (LaunchedWindow& window : row.windows) {
            if (Ended(window)) continue;
            try {
                action(window, row);
            } catch (const ObjectModelError&) {
                if (!Ended(window)) throw;  // a show that ended meanwhile is no failure
            }
        }
    }
}

void RowRegistry::Exit() {
    if (!sessionOpen_ && rows_.empty() && tickers_.empty()) return;
    EngineLibrary* engine = engine_.Loaded();
    if (engine && sessionOpen_) engine->VistaplexSlideShowsTerminated();
    for (Row& row : rows_) CloseRow(row);
    rows_.clear();
    tickers_.clear();
    if (engine) {
        engine->EndVistaplex();
        if (sessionOpen_) engine->EndVistaplexSession();
    }
    sessionOpen_ = false;
    ++sessionNumber_;
}

std::optional<RowRegistry::FollowedShow> RowRegistry::RunningShowOf(Row& row) {
    for (LaunchedWindow& window : row.windows) {
        if (Ended(window)) continue;
        try {
            return FollowedShow{window.presentation, row.title, window.view.Int(L"CurrentShowPosition"), row.slides};
        } catch (const ObjectModelError&) {
            window.ended = true;  // gone meanwhile: the next one
        }
    }
    return std::nullopt;
}

std::optional<RowRegistry::FollowedShow> RowRegistry::FirstRunningShow() {
    for (Row& row : rows_)
        if (auto show = RunningShowOf(row)) return show;
    return std::nullopt;
}

std::optional<RowRegistry::FollowedShow> RowRegistry::RunningShowOfRow(std::int32_t row) {
    if (row < 1 || static_cast<std::size_t>(row) > rows_.size()) return std::nullopt;
    return RunningShowOf(rows_[static_cast<std::size_t>(row) - 1]);
}

std::vector<std::pair<std::int32_t, std::u16string>> RowRegistry::RunningRows() {
    std::vector<std::pair<std::int32_t, std::u16string>> running;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (RunningShowOf(rows_[i])) running.emplace_back(static_cast<std::int32_t>(i + 1), rows_[i].title);
    return running;
}

SessionState RowRegistry::State() {
    SessionState state;
    state.open = sessionOpen_;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        RowState rowState;
        rowState.row = static_cast<std::int32_t>(i + 1);
        rowState.tiledWall = row.entry.kind == SessionEntryKind::TiledWall;
        rowState.title = row.title;
        rowState.file = row.entry.file;
        rowState.slides = row.slides;
        rowState.mode = ShowMode::Ended;
        for (LaunchedWindow& window : row.windows) {
            rowState.windows.push_back({window.monitor, window.hwnd});
            if (rowState.mode != ShowMode::Ended || Ended(window)) continue;
            try {
                rowState.slide = window.view.Int(L"CurrentShowPosition");
                rowState.mode = ModeOfViewState(window.view.Int(L"State"));
            } catch (...) {
                window.ended = true;
            }
        }
        state.rows.push_back(std::move(rowState));
    }
    for (const Ticker& ticker : tickers_)
        state.tickers.push_back({ticker.entry.file, ticker.entry.first, reinterpret_cast<std::uint64_t>(ticker.window->window())});
    return state;
}

}  // namespace vx::addin
