#include "remote/core/Answers.h"

#include "common/Utf8.h"

#include <boost/json.hpp>

#include <algorithm>

namespace vx::remote {

std::string OkJson() { return boost::json::serialize(boost::json::object{{"ok", true}}); }

std::string FailureJson(std::u16string_view message) {
    return boost::json::serialize(boost::json::object{{"ok", false}, {"message", Utf8FromUtf16(message)}});
}

namespace {

std::string_view AddInStateName(AddInState state) {
    switch (state) {
        case AddInState::Loaded: return "loaded";
        case AddInState::NotLoaded: return "notLoaded";
        case AddInState::Missing: return "missing";
        case AddInState::Unknown: break;
    }
    return "unknown";
}

}  // namespace

std::string StatusJson(std::size_t connections, const std::vector<std::uint64_t>& screenCopies, AddInState addIn,
                       const std::optional<OscStatus>& osc) {
    boost::json::array copies(screenCopies.begin(), screenCopies.end());
    boost::json::object status{{"ok", true},
                               {"connections", connections},
                               {"screenCopies", std::move(copies)},
                               {"addIn", AddInStateName(addIn)}};
    if (osc)
        status["osc"] = boost::json::object{
            {"port", osc->port}, {"received", osc->received}, {"dropped", osc->dropped}, {"commands", osc->commands}};
    return boost::json::serialize(status);
}

std::string MonitorsJson(const std::vector<monitors::MonitorEntry>& monitors) {
    boost::json::array list;
    int number = 0;
    for (const monitors::MonitorEntry& m : monitors)
        list.push_back(boost::json::object{
            {"number", ++number}, {"left", m.Left}, {"top", m.Top}, {"width", m.Width}, {"height", m.Height}});
    return boost::json::serialize(boost::json::object{{"monitors", std::move(list)}});
}

PictureSize SnapshotSize(int monitorWidth, int monitorHeight) {
    if (monitorWidth <= 0 || monitorHeight <= 0) return {1, 1};
    const int width = std::min(monitorWidth, kSnapshotWidth);
    const long long height = (static_cast<long long>(monitorHeight) * width + monitorWidth / 2) / monitorWidth;
    return {width, static_cast<int>(std::clamp<long long>(height, 1, 1 << 20))};
}

std::optional<Area> AreaInPicture(const Area& monitor, const Area& area, PictureSize picture) {
    const long long monitorWidth = monitor.right - monitor.left, monitorHeight = monitor.bottom - monitor.top;
    const int left = std::max(area.left, monitor.left), top = std::max(area.top, monitor.top);
    const int right = std::min(area.right, monitor.right), bottom = std::min(area.bottom, monitor.bottom);
    if (monitorWidth <= 0 || monitorHeight <= 0 || left >= right || top >= bottom) return std::nullopt;
    // Screen offsets to picture pixels: down for the start, up for the end.
    const auto start = [](long long offset, long long pictureSide, long long monitorSide) {
        return static_cast<int>(offset * pictureSide / monitorSide) - 1;
    };
    const auto end = [](long long offset, long long pictureSide, long long monitorSide) {
        return static_cast<int>((offset * pictureSide + monitorSide - 1) / monitorSide) + 1;
    };
    return Area{std::max(0, start(left - monitor.left, picture.width, monitorWidth)),
                std::max(0, start(top - monitor.top, picture.height, monitorHeight)),
                std::min(picture.width, end(right - monitor.left, picture.width, monitorWidth)),
                std::min(picture.height, end(bottom - monitor.top, picture.height, monitorHeight))};
}

}  // namespace vx::remote
