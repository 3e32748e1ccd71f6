#pragma once
// The monitor map of the launch dialogs as a Windows control: the monitors drawn to scale in
// their arrangement, each with its number and size; the monitors a dialog line uses in the line's
// colour with its presentation's name; a monitor two lines would share marked as the problem; the
// block a tiled wall would cover. A click, or the arrow keys and Space, choose a monitor. Its
// window text is its accessible name: what is on the monitor under the cursor, announced at each
// move.
#include "addin/dialogs/core/MonitorMap.h"
#include "common/Raii.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vx::addin::dialogs {

// What the map shows besides the monitors.
struct MapContent {
    std::vector<std::vector<std::size_t>> linesOnMonitors;  // by monitor: the lines that use it
    std::vector<std::u16string> lineLabels;                 // by line: what the map writes on its monitors
    std::vector<std::u16string> descriptions;               // by monitor: what the accessible name says of it
    std::optional<std::size_t> selectedLine;                // drawn with a heavier edge
    std::vector<std::size_t> wall;                          // monitors a tiled wall covers; empty: none
    std::u16string wallLabel;                               // written on the wall's block
};

// The colours of the map, which the tests read back from the screen.
inline constexpr COLORREF kMapBackground = RGB(255, 255, 255);
inline constexpr COLORREF kMapFreeMonitor = RGB(226, 226, 226);
inline constexpr COLORREF kMapSharedMonitor = RGB(232, 72, 72);
COLORREF MapLineColour(std::size_t line) noexcept;

class MonitorMapControl {
public:
    // A monitor chosen by click or Space.
    using Choose = std::function<void(std::size_t monitor)>;

    // A child of `parent` with this control identifier, placed later by the dialog.
    MonitorMapControl(HWND parent, int id, std::vector<MonitorBounds> monitors, Choose choose);
    MonitorMapControl(const MonitorMapControl&) = delete;
    MonitorMapControl& operator=(const MonitorMapControl&) = delete;

    HWND window() const noexcept { return window_; }
    // New content; the cursor moves to the selected line's first monitor.
    void Show(MapContent content);
    std::optional<std::size_t> cursor() const noexcept { return cursor_; }

    // Margin around the drawing, in pixels at 96 dots per inch.
    static constexpr int kMargin = 4;

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static UniqueWindowClass& Class();
    MonitorMapGeometry Geometry() const;
    int Scaled(int pixels) const;
    void Paint(HDC dc) const;
    void PaintMonitor(HDC dc, const MonitorMapGeometry& geometry, std::size_t index) const;
    void MoveCursor(std::size_t index);
    void Announce();
    void OnKey(WPARAM key);

    std::vector<MonitorBounds> monitors_;
    Choose choose_;
    MapContent content_;
    std::optional<std::size_t> cursor_;
    HWND window_ = nullptr;
};

}  // namespace vx::addin::dialogs
