// The launches that start from the add-in's dialogs: the dialog in the user's language over the
// engine's monitor table, then the same launch code the macros run.
#include "addin/dialogs/win/LaunchDialogs.h"
#include "addin/win/AddInParts.h"
#include "addin/win/Launches.h"
#include "addin/win/UserMessage.h"

namespace vx::addin {
namespace {

constexpr std::int32_t kMonitorNumberSeconds = 3;

// What every dialog needs, or nothing when the engine library is missing (already reported).
std::optional<dialogs::DialogHost> MakeDialogHost() {
    try {
        LoadCataloguesOnce();
        EngineOnDemand& engine = AddInParts::Instance().engine;
        dialogs::DialogHost host;
        std::int32_t number = 1;
        for (const Rectangle& r : MonitorTable(engine.Get()))
            host.monitors.push_back({number++, r.left, r.top, r.width, r.height});
        host.showMonitorNumbers = [&engine] {
            try {
                engine.Get().ShowMonitorNumbers(kMonitorNumberSeconds);
            } catch (...) {
            }
        };
        return host;
    } catch (const UserMessage& message) {
        ShowUserMessage(message);
    } catch (...) {
        ShowUserMessage({kUnexpectedError, {}, {}});
    }
    return std::nullopt;
}

template <typename Dialog>
auto RunDialog(Dialog&& dialog) noexcept -> decltype(dialog(std::declval<const dialogs::DialogHost&>())) {
    try {
        if (const auto host = MakeDialogHost()) return dialog(*host);
    } catch (...) {
        ShowUserMessage({kUnexpectedError, {}, {}});
    }
    return std::nullopt;
}

}  // namespace

bool LaunchShowAfterSettings(IDispatch* application, const std::u16string& file, std::int32_t fromMonitor,
                             std::int32_t monitorCount) {
    const auto chosen = RunDialog([&](const dialogs::DialogHost& host) {
        return dialogs::RunShowSettingsDialog(host, {file, fromMonitor, monitorCount, 1});
    });
    return chosen && LaunchShow(application, chosen->presentation, chosen->fromMonitor, chosen->monitorCount, chosen->startingSlide);
}

bool LaunchShowsFromDialog(IDispatch* application) {
    const auto chosen = RunDialog([](const dialogs::DialogHost& host) { return dialogs::RunStartShowsDialog(host); });
    if (!chosen) return false;
    bool started = false;
    for (const dialogs::ShowChoice& show : *chosen)
        started = LaunchShow(application, show.presentation, show.fromMonitor, show.monitorCount, show.startingSlide) || started;
    return started;
}

bool LaunchTiledWallFromDialog(IDispatch* application) {
    const auto chosen = RunDialog([](const dialogs::DialogHost& host) { return dialogs::RunTiledWallDialog(host); });
    return chosen && LaunchTiledWall(application, chosen->presentation, chosen->columns, chosen->rows);
}

bool LaunchTickerFromDialog(IDispatch* application) {
    const auto chosen = RunDialog([](const dialogs::DialogHost& host) { return dialogs::RunTickerDialog(host); });
    return chosen && LaunchTicker(application, chosen->presentation, chosen->monitor);
}

}  // namespace vx::addin
