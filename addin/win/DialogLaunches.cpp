// The launches that start from the add-in's dialogs: the dialog in the user's language over the
// engine's monitor table, then the same launch code the macros run.
#include "addin/dialogs/win/LaunchDialogs.h"
#include "addin/win/AddInParts.h"
#include "addin/win/Launches.h"
#include "addin/win/UserMessage.h"
#include "common/WinText.h"

namespace vx::addin {
namespace {

constexpr std::int32_t kMonitorNumberSeconds = 3;

// The number of slides of the presentation when the host has it open (the user often has the
// deck open while setting up the shows, or a show of it runs); nothing otherwise. Nothing is
// opened to count: a dialog that is cancelled opens nothing.
std::optional<std::int32_t> SlideCount(IDispatch* application, const std::u16string& file) noexcept {
    try {
        const HostObject presentations = HostObject::Borrow(application).Object(L"Presentations");
        const std::int32_t count = presentations.Int(L"Count");
        for (std::int32_t i = 1; i <= count; ++i) {
            const HostObject presentation = presentations.Object(L"Item", CallArguments().Int(i));
            const std::u16string name = presentation.Text(L"FullName");
            if (::CompareStringOrdinal(AsWide(name), static_cast<int>(name.size()), AsWide(file), static_cast<int>(file.size()),
                                       TRUE) == CSTR_EQUAL)
                return presentation.Object(L"Slides").Int(L"Count");
        }
    } catch (...) {
    }
    return std::nullopt;
}

// What every dialog needs, or nothing when the engine library is missing (already reported).
std::optional<dialogs::DialogHost> MakeDialogHost(IDispatch* application) {
    try {
        LoadCataloguesOnce();
        EngineOnDemand& engine = AddInParts::Instance().engine;
        dialogs::DialogHost host;
        std::int32_t number = 1;
        for (const ScreenRect& r : MonitorTable(engine.Get())) host.monitors.push_back({number++, r});
        host.showMonitorNumbers = [&engine] {
            try {
                engine.Get().ShowMonitorNumbers(kMonitorNumberSeconds);
            } catch (...) {
            }
        };
        host.slideCount = [application](const std::u16string& file) { return SlideCount(application, file); };
        return host;
    } catch (const UserMessage& message) {
        ShowUserMessage(message);
    } catch (...) {
        ShowUserMessage({kUnexpectedError, {}, {}});
    }
    return std::nullopt;
}

template <typename Dialog>
auto RunDialog(IDispatch* application, Dialog&& dialog) noexcept -> decltype(dialog(std::declval<const dialogs::DialogHost&>())) {
    try {
        if (const auto host = MakeDialogHost(application)) return dialog(*host);
    } catch (...) {
        ShowUserMessage({kUnexpectedError, {}, {}});
    }
    return std::nullopt;
}

}  // namespace

bool LaunchShowAfterSettings(IDispatch* application, const std::u16string& file, std::int32_t fromMonitor,
                             std::int32_t monitorCount) {
    const auto chosen = RunDialog(application, [&](const dialogs::DialogHost& host) {
        return dialogs::RunShowSettingsDialog(host, {file, fromMonitor, monitorCount, 1});
    });
    return chosen && LaunchShow(application, chosen->presentation, chosen->fromMonitor, chosen->monitorCount, chosen->startingSlide);
}

bool LaunchShowsFromDialog(IDispatch* application) {
    const auto chosen = RunDialog(application, [](const dialogs::DialogHost& host) { return dialogs::RunStartShowsDialog(host); });
    if (!chosen) return false;
    bool started = false;
    for (const dialogs::ShowChoice& show : *chosen)
        started = LaunchShow(application, show.presentation, show.fromMonitor, show.monitorCount, show.startingSlide) || started;
    return started;
}

bool LaunchTiledWallFromDialog(IDispatch* application) {
    const auto chosen = RunDialog(application, [](const dialogs::DialogHost& host) { return dialogs::RunTiledWallDialog(host); });
    return chosen && LaunchTiledWall(application, chosen->presentation, chosen->columns, chosen->rows);
}

bool LaunchTickerFromDialog(IDispatch* application) {
    const auto chosen = RunDialog(application, [](const dialogs::DialogHost& host) { return dialogs::RunTickerDialog(host); });
    return chosen && LaunchTicker(application, chosen->presentation, chosen->monitor);
}

}  // namespace vx::addin
