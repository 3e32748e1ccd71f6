#pragma once
// The add-in's state query as the remote control uses it: the one line of JSON that
// "VistaplexShowStates" returns, read into rows, and what the page is told about them. The query
// does not say when a show started, so the remote keeps, per row, when it first saw that row's
// show. Portable.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::remote {

inline constexpr std::u16string_view kShowStatesMacro = u"!VistaplexShowStates";

enum class ShowKind : std::uint8_t { Show, TiledWall };
enum class ShowMode : std::uint8_t { Running, Black, White, Paused, Ended };

// The mode's name as the add-in writes it ("running", "black", ...).
std::string_view ModeName(ShowMode mode);

struct ShowWindow {
    int monitor = 0;
    std::u16string hwnd;  // as the add-in wrote it ("0x1A2B")
    bool operator==(const ShowWindow&) const = default;
};

struct ShowRow {
    int row = 0;  // 1..
    ShowKind kind = ShowKind::Show;
    std::u16string title;
    std::u16string file;
    int slide = 0;   // 1-based position; 0 before the first slide shows
    int slides = 0;
    ShowMode mode = ShowMode::Running;
    std::vector<ShowWindow> windows;
    bool operator==(const ShowRow&) const = default;
};

struct Ticker {
    std::u16string file;
    int monitor = 0;
    std::u16string hwnd;
    bool operator==(const Ticker&) const = default;
};

struct ShowStates {
    bool sessionOpen = false;
    std::vector<ShowRow> rows;  // in the add-in's order
    std::vector<Ticker> tickers;
    bool operator==(const ShowStates&) const = default;
};

// The query's answer read strictly: nothing when it is not the add-in's format (a field of the
// wrong type, a mode or kind it never writes, a row below 1, a negative slide, a number outside
// 32 bits). Fields the format does not name are ignored, so that a newer add-in still reads.
std::optional<ShowStates> ParseShowStates(std::string_view json);

// When the remote first saw each row's show. A row starts again when its title or file changes
// or when it disappears from the answer (or the session closes).
class ShowClock {
public:
    using Clock = std::chrono::steady_clock;
    void Update(const ShowStates& states, Clock::time_point now);
    std::optional<Clock::time_point> Started(int row) const;
    bool operator==(const ShowClock&) const = default;

private:
    struct Seen {
        std::u16string title, file;
        Clock::time_point since;
        bool operator==(const Seen&) const = default;
    };
    std::map<int, Seen> rows_;
};

// What GET /api/shows and the event stream tell the page, as UTF-8 JSON:
// {"ok":true,"session":"open","rows":[{"row":1,"kind":"show","title":"...","file":"...","slide":3,
//  "slides":10,"mode":"running","monitors":[2],"elapsed":95}],"tickers":[{"file":"...","monitor":1}]}
// with "elapsed" the whole seconds since the clock first saw the row at `now`. Window handles and
// the files' folders stay on the PC: "file" is the file's name alone.
std::string ShowsJson(const ShowStates& states, const ShowClock& clock, ShowClock::Clock::time_point now);

}  // namespace vx::remote
