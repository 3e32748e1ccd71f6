#pragma once
// The stand-in host's windows: slide-show windows of class "screenClass" (one per running
// show) and the host's own main window. Each window's messages reach its object's HandleMessage
// through RoutedWindowProc (common/WindowRouting.h).
#include "common/Raii.h"
#include "standin/StandInCore.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx::standin {

// Activation and focus messages that reached a slide-show window's own procedure.
struct FocusCounts {
    int activate = 0;
    int setFocus = 0;
    int killFocus = 0;
};

// The documented values of a slide-show view's State (PpSlideShowState).
enum class ViewState : std::int32_t { Running = 1, Paused = 2, Black = 3, White = 4, Done = 5 };

// A running slide show of a presentation: its slides, its state and its full-screen window,
// opened on the primary monitor as the host opens its shows. Esc in the window ends the show
// as the host does; `ended` is told once the show is done, by Esc or by Exit.
class SlideShow {
public:
    SlideShow(std::u16string file, std::u16string title, std::int32_t firstSlide, std::int32_t lastSlide,
              std::function<void()> ended);
    std::u16string file;
    std::u16string title;
    SlideNavigator slides;
    ViewState state = ViewState::Running;
    FocusCounts counts;

    bool Done() const { return state == ViewState::Done; }
    HWND window() const { return wnd_.get(); }
    void Redraw() const;
    // Closes the window; the show is done from then on.
    void End();

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    std::function<void()> ended_;
    UniqueHwnd wnd_;  // last: destroyed first, while the rest still exists
};

// Registers the window classes for the lifetime of the host.
class HostWindowClasses {
public:
    HostWindowClasses();

private:
    UniqueWindowClass screen_;
    UniqueWindowClass main_;
};

// The host's main window, shown while Visible is true: the version and the running shows.
class MainWindow {
public:
    explicit MainWindow(std::function<std::vector<std::wstring>()> lines);
    void SetVisible(bool visible);
    bool Visible() const;
    void Redraw() const;

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    std::function<std::vector<std::wstring>()> lines_;
    UniqueHwnd wnd_;
};

}  // namespace vx::standin
