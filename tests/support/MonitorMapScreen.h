#pragma once
// The launch dialogs' monitor map as a user sees it: where a monitor is drawn on the screen (to
// click it) and where each colour of the map shows, read back from the screen.
#include "addin/dialogs/win/MonitorMapControl.h"
#include "support/MonitorMapDriver.h"
#include "tests/support/MessageBoxWatcher.h"

#include <windows.h>

#include <optional>

namespace vx::test {

using support::MapGeometryOf;
using support::MonitorOnScreen;

// The smallest rectangle (map client coordinates) around every pixel of this colour on the
// screen; none when the colour does not show.
inline std::optional<addin::dialogs::MapRect> WhereColourShows(HWND map, COLORREF colour) {
    // What the dialog was last told is on the screen: its pending paints done, its own
    // background first, then the map over it.
    ::RedrawWindow(::GetAncestor(map, GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT area{};
    ::GetClientRect(map, &area);
    const int width = area.right, height = area.bottom;
    ::MapWindowPoints(map, nullptr, reinterpret_cast<POINT*>(&area), 2);
    const std::vector<std::uint32_t> pixels = ScreenPixels(area);
    const std::uint32_t wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    std::optional<addin::dialogs::MapRect> found;
    for (int y = 0; y < height && !pixels.empty(); ++y)
        for (int x = 0; x < width; ++x) {
            if (pixels[static_cast<std::size_t>(y) * width + x] != wanted) continue;
            if (!found) found = addin::dialogs::MapRect{x, y, x + 1, y + 1};
            found->left = std::min(found->left, x);
            found->top = std::min(found->top, y);
            found->right = std::max(found->right, x + 1);
            found->bottom = std::max(found->bottom, y + 1);
        }
    return found;
}

}  // namespace vx::test
