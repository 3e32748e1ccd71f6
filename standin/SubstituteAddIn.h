#pragma once
// The substitute for the presentation add-in: the macros that the programs run through the
// host's Run, driving Vistaplx.dll as the add-in does and keeping the shows it starts.
#include "standin/DispatchObject.h"
#include "standin/EngineLibrary.h"
#include "standin/ShowWindows.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx::standin {

class SubstituteAddIn {
public:
    explicit SubstituteAddIn(std::function<void()> changed);
    ~SubstituteAddIn();

    // Runs a macro of the add-in by name (ASCII case ignored) with the arguments after the macro
    // text, in call order. Failures come back as automation errors.
    HRESULT Run(std::u16string_view macro, std::span<VARIANT* const> arguments, EXCEPINFO* exception);

    bool ShowsRunning() const { return !shows_.empty() || !tickers_.empty(); }
    // "status" lines: the session, every show and its windows (with their focus counts), tickers.
    std::vector<std::u16string> StatusLines() const;
    // One line per running show for the host's main window.
    std::vector<std::wstring> Summary() const;
    // Ends shows, guard, pulse and session, as ExitVistaplexSession does.
    void EndSession();

private:
    struct MonitorBounds {
        std::int32_t left, top, width, height;
    };
    struct Macro;

    EngineLibrary* Engine(EXCEPINFO* exception, HRESULT& failure);
    std::vector<MonitorBounds> Monitors(EngineLibrary& engine);
    HRESULT LaunchShow(EngineLibrary& engine, const std::u16string& file, std::int32_t from, std::int32_t count);
    HRESULT LaunchTiledWall(EngineLibrary& engine, const std::u16string& file, std::int32_t columns, std::int32_t rows);
    HRESULT LaunchTicker(EngineLibrary& engine, const std::u16string& file, std::int32_t monitor);
    HRESULT LaunchSession(EngineLibrary& engine, const std::u16string& file, EXCEPINFO* exception);
    // Places the windows, opens the session when needed, guards them and turns the pulse on.
    void StartShow(EngineLibrary& engine, std::unique_ptr<SlideShow> show, const std::vector<MonitorBounds>& bounds);
    void ForRow(std::u16string_view macro, std::int32_t row, const std::function<std::u16string(SlideShow&)>& change);

    std::function<void()> changed_;
    std::unique_ptr<EngineLibrary> engine_;
    bool sessionOpen_ = false;
    std::vector<std::unique_ptr<SlideShow>> shows_;
    std::vector<std::unique_ptr<Ticker>> tickers_;
};

}  // namespace vx::standin
