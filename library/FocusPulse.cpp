// The focus pulse: a hidden timer window created when the library loads. While the timer is on,
// every tick sends WM_SETFOCUS to each top-level "screenClass" window of this process.
#include "library/VistaplxExports.h"
#include "common/Raii.h"
#include "common/WindowRouting.h"
#include "library/LibraryLifetime.h"
#include "library/WindowQueries.h"

#include <memory>

namespace vx::timer {
namespace {

constexpr UINT_PTR TimerId = 1;
constexpr UINT TimerInterval = 1000;

BOOL CALLBACK PulseOneWindow(HWND wnd, LPARAM) {
    if (IsSlideShowClass(wnd) && BelongsToThisProcess(wnd)) ::SendMessageW(wnd, WM_SETFOCUS, 0, 0);
    return TRUE;
}

void PulseSlideShowWindows() { ::EnumWindows(PulseOneWindow, 0); }

// The hidden form that owns the pulse timer. The timer starts disabled.
class TTimerForm {
public:
    TTimerForm() : windowClass_(WindowClassOf(L"VistaplexTimerWindow", RoutedWindowProc<TTimerForm>)) {
        // A message-only window: it never shows up in a walk of the top-level windows.
        window_.reset(::CreateWindowExW(0, windowClass_.name(), L"TimerForm", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        ThisModule(), this));
    }
    TTimerForm(const TTimerForm&) = delete;
    TTimerForm& operator=(const TTimerForm&) = delete;
    ~TTimerForm() { SetEnabled(false); }

    // The timer component's rule: setting the state it already has does nothing, so a second
    // start does not restart the period.
    void SetEnabled(bool enabled) {
        if (enabled == enabled_) return;
        enabled_ = enabled;
        if (!window_) return;
        ::KillTimer(window_.get(), TimerId);
        if (enabled_) ::SetTimer(window_.get(), TimerId, TimerInterval, nullptr);  // a failure reaches nobody
    }

    LRESULT HandleMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_TIMER && wParam == TimerId) {
            TimerTimer();
            return 0;
        }
        return ::DefWindowProcW(wnd, message, wParam, lParam);
    }

private:
    // The timer's event: one pulse over the slide-show windows.
    static void TimerTimer() { PulseSlideShowWindows(); }

    // Declared first so that it is unregistered after the window is destroyed.
    UniqueWindowClass windowClass_;
    UniqueHwnd window_;
    bool enabled_ = false;
};

std::unique_ptr<TTimerForm> TimerForm;  // module state of this file

}  // namespace

void CreateTimerForm() { TimerForm = std::make_unique<TTimerForm>(); }
void FreeTimerForm() { TimerForm.reset(); }

}  // namespace vx::timer

using namespace vx;

void vx::body::StartVistaplex() {
    if (timer::TimerForm) timer::TimerForm->SetEnabled(true);
}

void vx::body::EndVistaplex() {
    if (timer::TimerForm) timer::TimerForm->SetEnabled(false);
}
