#pragma once
// The state query's answer: what each row and ticker of the session reports, as JSON.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx::addin {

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

}  // namespace vx::addin
