#pragma once
// Where the launch dialogs' monitor map draws a monitor on the screen, so that a script can click
// it as a user does: the map's geometry for its window as it stands (its size and the screen's
// DPI), from the monitors it shows.
#include "addin/dialogs/win/MonitorMapControl.h"
#include "common/Raii.h"

#include <windows.h>

#include <span>

namespace vx::support {

inline addin::dialogs::MonitorMapGeometry MapGeometryOf(HWND map, std::span<const addin::dialogs::MonitorBounds> monitors) {
    RECT client{};
    ::GetClientRect(map, &client);
    const UniqueWindowDc screen(nullptr);
    const int margin = ::MulDiv(addin::dialogs::MonitorMapControl::kMargin, ::GetDeviceCaps(screen.get(), LOGPIXELSX), 96);
    return addin::dialogs::MonitorMapGeometry(monitors, client.right, client.bottom, margin);
}

// The screen point at the middle of a monitor's drawing.
inline POINT MonitorOnScreen(HWND map, std::span<const addin::dialogs::MonitorBounds> monitors, std::size_t index) {
    const addin::dialogs::MapRect r = MapGeometryOf(map, monitors).RectOf(index);
    POINT point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(map, &point);
    return point;
}

}  // namespace vx::support
