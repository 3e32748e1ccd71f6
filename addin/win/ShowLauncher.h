#pragma once
// Starts the shows, tiled walls and tickers on the host: opens the presentation, runs one
// slide-show window per monitor, places each window on its monitors through the engine, and
// hands the row to the registry once nothing can fail any more.
#include "addin/win/EngineLibrary.h"
#include "addin/win/ObjectModel.h"
#include "addin/win/RowRegistry.h"
#include "common/ScreenRect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx::addin {

class ShowLauncher {
public:
    ShowLauncher(EngineOnDemand& engine, RowRegistry& rows) : engine_(engine), rows_(rows) {}

    // Launches; failures throw UserMessage after undoing what the launch had started.
    // The show starts on `startingSlide` (the last slide when the presentation has fewer).
    void LaunchShow(const HostObject& application, const std::u16string& file, std::int32_t from, std::int32_t count,
                    std::int32_t startingSlide = 1);
    void LaunchTiledWall(const HostObject& application, const std::u16string& file, std::int32_t columns, std::int32_t rows);
    void LaunchTicker(const HostObject& application, const std::u16string& file, std::int32_t monitor);

private:
    // Opens the presentation and runs its show in a new window, recorded in `row` at once so
    // that a failure further on can close it.
    void OpenAndRun(const HostObject& application, const std::u16string& file, std::int32_t monitor, Row& row,
                    std::int32_t startingSlide = 1);
    // Places the row's windows on their bounds, then has the registry open the session, guard
    // them and turn the pulse on; a failure before the guard closes everything the launch opened.
    void Start(Row row, const std::vector<ScreenRect>& bounds);
    // Runs `open` (the opening and running of the row's windows); a failure closes what the row
    // opened so far, an object-model error becoming the "show not started" message.
    template <class Open>
    static void OpenOrClose(Row& row, const std::u16string& file, Open open);

    EngineOnDemand& engine_;
    RowRegistry& rows_;
};

}  // namespace vx::addin
