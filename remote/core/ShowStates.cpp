#include "remote/core/ShowStates.h"

#include "common/Utf8.h"

#include <boost/json.hpp>

#include <array>
#include <limits>

namespace vx::remote {
namespace {

namespace json = boost::json;

constexpr std::array<std::pair<std::string_view, ShowMode>, 5> kModes{{
    {"running", ShowMode::Running},
    {"black", ShowMode::Black},
    {"white", ShowMode::White},
    {"paused", ShowMode::Paused},
    {"ended", ShowMode::Ended},
}};
constexpr std::array<std::pair<std::string_view, ShowKind>, 2> kKinds{{
    {"show", ShowKind::Show},
    {"tiledwall", ShowKind::TiledWall},
}};

template <typename Value, std::size_t N>
std::optional<Value> Named(const std::array<std::pair<std::string_view, Value>, N>& names, const json::value* value) {
    if (!value || !value->is_string()) return std::nullopt;
    const std::string_view text(value->get_string().data(), value->get_string().size());
    for (const auto& [name, each] : names)
        if (name == text) return each;
    return std::nullopt;
}

template <typename Value, std::size_t N>
std::string_view NameOf(const std::array<std::pair<std::string_view, Value>, N>& names, Value value) {
    for (const auto& [name, each] : names)
        if (each == value) return name;
    return {};
}

std::optional<int> Whole(const json::value* value, std::int64_t lowest) {
    if (!value) return std::nullopt;
    std::int64_t number = 0;
    if (value->is_int64()) number = value->get_int64();
    else if (value->is_uint64() && value->get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        number = static_cast<std::int64_t>(value->get_uint64());
    else return std::nullopt;
    if (number < lowest || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
}

std::optional<std::u16string> Text(const json::value* value) {
    if (!value || !value->is_string()) return std::nullopt;
    return Utf16FromUtf8(std::string_view(value->get_string().data(), value->get_string().size()));
}

const json::array* ArrayOf(const json::object& object, std::string_view key) {
    const json::value* value = object.if_contains(key);
    return value && value->is_array() ? &value->get_array() : nullptr;
}

std::optional<ShowWindow> ReadWindow(const json::value& value) {
    if (!value.is_object()) return std::nullopt;
    const json::object& object = value.get_object();
    const auto monitor = Whole(object.if_contains("monitor"), 1);
    auto hwnd = Text(object.if_contains("hwnd"));
    if (!monitor || !hwnd) return std::nullopt;
    return ShowWindow{*monitor, std::move(*hwnd)};
}

std::optional<ShowRow> ReadRow(const json::value& value) {
    if (!value.is_object()) return std::nullopt;
    const json::object& object = value.get_object();
    ShowRow row;
    const auto number = Whole(object.if_contains("row"), 1);
    const auto kind = Named(kKinds, object.if_contains("kind"));
    auto title = Text(object.if_contains("title"));
    auto file = Text(object.if_contains("file"));
    const auto slide = Whole(object.if_contains("slide"), 0);
    const auto slides = Whole(object.if_contains("slides"), 0);
    const auto mode = Named(kModes, object.if_contains("mode"));
    const json::array* windows = ArrayOf(object, "windows");
    if (!number || !kind || !title || !file || !slide || !slides || !mode || !windows) return std::nullopt;
    row = ShowRow{*number, *kind, std::move(*title), std::move(*file), *slide, *slides, *mode, {}};
    for (const json::value& each : *windows) {
        auto window = ReadWindow(each);
        if (!window) return std::nullopt;
        row.windows.push_back(std::move(*window));
    }
    return row;
}

std::optional<Ticker> ReadTicker(const json::value& value) {
    if (!value.is_object()) return std::nullopt;
    const json::object& object = value.get_object();
    auto file = Text(object.if_contains("file"));
    const auto monitor = Whole(object.if_contains("monitor"), 1);
    auto hwnd = Text(object.if_contains("hwnd"));
    if (!file || !monitor || !hwnd) return std::nullopt;
    return Ticker{std::move(*file), *monitor, std::move(*hwnd)};
}

}  // namespace

std::string_view ModeName(ShowMode mode) { return NameOf(kModes, mode); }

std::optional<ShowStates> ParseShowStates(std::string_view text) {
    json::parse_options options;
    options.max_depth = 8;
    boost::system::error_code error;
    const json::value document = json::parse(text, error, {}, options);
    if (error || !document.is_object()) return std::nullopt;
    const json::object& object = document.get_object();
    const json::value* session = object.if_contains("session");
    if (!session || !session->is_string()) return std::nullopt;
    ShowStates states;
    if (session->get_string() == "open") states.sessionOpen = true;
    else if (session->get_string() != "closed") return std::nullopt;
    const json::array* rows = ArrayOf(object, "rows");
    const json::array* tickers = ArrayOf(object, "tickers");
    if (!rows || !tickers) return std::nullopt;
    for (const json::value& each : *rows) {
        auto row = ReadRow(each);
        if (!row) return std::nullopt;
        states.rows.push_back(std::move(*row));
    }
    for (const json::value& each : *tickers) {
        auto ticker = ReadTicker(each);
        if (!ticker) return std::nullopt;
        states.tickers.push_back(std::move(*ticker));
    }
    return states;
}

void ShowClock::Update(const ShowStates& states, Clock::time_point now) {
    std::map<int, Seen> seen;
    for (const ShowRow& row : states.rows) {
        const auto known = rows_.find(row.row);
        if (known != rows_.end() && known->second.title == row.title && known->second.file == row.file)
            seen.emplace(row.row, known->second);
        else seen.emplace(row.row, Seen{row.title, row.file, now});
    }
    rows_ = std::move(seen);
}

std::optional<ShowClock::Clock::time_point> ShowClock::Started(int row) const {
    const auto found = rows_.find(row);
    if (found == rows_.end()) return std::nullopt;
    return found->second.since;
}

namespace {

// The file's name without its folders: the page needs no more, and a folder path tells the
// network the user's name and folders.
std::u16string FileName(const std::u16string& path) { return path.substr(path.find_last_of(u"\\/") + 1); }

}  // namespace

std::string ShowsJson(const ShowStates& states, const ShowClock& clock, ShowClock::Clock::time_point now) {
    json::array rows;
    for (const ShowRow& row : states.rows) {
        json::array monitors;
        for (const ShowWindow& window : row.windows) monitors.push_back(window.monitor);
        const auto started = clock.Started(row.row);
        const auto elapsed =
            started && now > *started ? std::chrono::duration_cast<std::chrono::seconds>(now - *started).count() : 0;
        rows.push_back(json::object{{"row", row.row},
                                    {"kind", NameOf(kKinds, row.kind)},
                                    {"title", Utf8FromUtf16(row.title)},
                                    {"file", Utf8FromUtf16(FileName(row.file))},
                                    {"slide", row.slide},
                                    {"slides", row.slides},
                                    {"mode", NameOf(kModes, row.mode)},
                                    {"monitors", std::move(monitors)},
                                    {"elapsed", elapsed}});
    }
    json::array tickers;
    for (const Ticker& ticker : states.tickers)
        tickers.push_back(json::object{{"file", Utf8FromUtf16(FileName(ticker.file))}, {"monitor", ticker.monitor}});
    return json::serialize(json::object{{"ok", true},
                                        {"session", states.sessionOpen ? "open" : "closed"},
                                        {"rows", std::move(rows)},
                                        {"tickers", std::move(tickers)}});
}

}  // namespace vx::remote
