// The activation guard: a session list of slide-show windows whose window procedure is replaced
// by GuardWndProc, which swallows WM_ACTIVATE, WM_SETFOCUS and WM_KILLFOCUS and forwards every
// other message to the procedure it replaced.
#include "library/VistaplxExports.h"
#include "common/CallbackError.h"
#include "library/GuardedWindows.h"
#include "library/LibraryLifetime.h"
#include "library/WindowQueries.h"

#include <memory>

namespace vx::guard {
namespace {

// Module state: the open session (absent before the first StartVistaplexSession and after
// EndVistaplexSession).
std::unique_ptr<GuardedWindowList> GuardedWindows;

// Windows that still carry GuardWndProc after their session was ended or replaced. They keep
// reaching their own procedure through these records until they get it back or are destroyed.
GuardedWindowList DetachedWindows;

LRESULT CALLBACK GuardWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

const auto GuardProcValue = reinterpret_cast<std::uint64_t>(&GuardWndProc);

std::uint64_t HandleValue(HWND wnd) { return reinterpret_cast<std::uint64_t>(wnd); }
HWND WindowOf(std::uint64_t value) { return reinterpret_cast<HWND>(value); }

bool CarriesGuard(std::uint64_t wnd) {
    return static_cast<std::uint64_t>(::GetWindowLongPtrW(WindowOf(wnd), GWLP_WNDPROC)) == GuardProcValue;
}

const TGuardedWindow* FindForwarding(std::uint64_t wnd) {
    if (GuardedWindows)
        if (const TGuardedWindow* entry = GuardedWindows->FindGuardedWindow(wnd)) return entry;
    return DetachedWindows.FindGuardedWindow(wnd);
}

LRESULT CALLBACK GuardWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const std::uint64_t key = HandleValue(wnd);
    const TGuardedWindow* entry = FindForwarding(key);
    if (message == WM_ACTIVATE || message == WM_SETFOCUS || message == WM_KILLFOCUS) return 0;
    if (!entry) return ::DefWindowProcW(wnd, message, wParam, lParam);  // unreachable while records are kept
    const auto previous = reinterpret_cast<WNDPROC>(entry->OldWndProc);
    const LRESULT result = ::CallWindowProcW(previous, wnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) DetachedWindows.RemoveGuardedWindow(key);
    return result;
}

// Keeps the windows of a session that still carry the guard reachable after the session goes.
void DetachSession(const GuardedWindowList& session) {
    for (const TGuardedWindow& entry : session.Entries())
        if (!DetachedWindows.FindGuardedWindow(entry.Wnd) && CarriesGuard(entry.Wnd))
            DetachedWindows.AddGuardedWindow(entry.Wnd, session.FindGuardedWindow(entry.Wnd)->OldWndProc);
}

// A window given its procedure back needs no detached record any more.
void ForgetDetached(std::uint64_t wnd) {
    if (!CarriesGuard(wnd)) DetachedWindows.RemoveGuardedWindow(wnd);
}

bool GuardSlideShowWindow(HWND wnd) {
    if (!BelongsToThisProcess(wnd)) return false;
    if (!IsSlideShowClass(wnd)) return false;
    if (CarriesGuard(HandleValue(wnd))) return false;
    if (!GuardedWindows) return false;  // the add-in opens a session first; without one nothing is taken

    ::SendMessageW(wnd, WM_SETFOCUS, 0, 0);
    ::SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    DispatchPendingMessages();
    // The pump may have ended the session, destroyed the window, or guarded it already through
    // a call from a handler: the guard must never become its own previous procedure.
    if (!GuardedWindows || !::IsWindow(wnd) || CarriesGuard(HandleValue(wnd))) return false;

    GuardedWindows->ReserveForOneMore();
    const auto previous = static_cast<std::uint64_t>(::SetWindowLongPtrW(wnd, GWLP_WNDPROC, static_cast<LONG_PTR>(GuardProcValue)));
    if (previous == 0) return false;
    GuardedWindows->AddGuardedWindow(HandleValue(wnd), previous);
    return true;
}

// Stops at the first window taken. An error (no room for one more record) stops the search too and
// is thrown once EnumWindows has returned.
BOOL CALLBACK GuardFirstSlideShowWindow(HWND wnd, LPARAM param) {
    return reinterpret_cast<CallbackError*>(param)->Run(FALSE, [&] { return GuardSlideShowWindow(wnd) ? FALSE : TRUE; });
}

}  // namespace

void ReleaseAllGuards() noexcept {
    // Restores without allocating, so nothing can keep a window calling into the unloaded
    // library; a window in both lists gets the procedure it forwards to.
    const auto restore = [](const GuardedWindowList& list) noexcept {
        for (const TGuardedWindow& entry : list.Entries())
            if (CarriesGuard(entry.Wnd))
                ::SetWindowLongPtrW(WindowOf(entry.Wnd), GWLP_WNDPROC,
                                    static_cast<LONG_PTR>(list.FindGuardedWindow(entry.Wnd)->OldWndProc));
    };
    if (GuardedWindows) restore(*GuardedWindows);
    restore(DetachedWindows);
    DetachedWindows = GuardedWindowList();
    GuardedWindows.reset();
}

}  // namespace vx::guard

using namespace vx;
using namespace vx::guard;

void vx::body::StartVistaplexSession() {
    if (GuardedWindows) DetachSession(*GuardedWindows);
    GuardedWindows = std::make_unique<GuardedWindowList>();
}

void vx::body::EndVistaplexSession() {
    if (!GuardedWindows) return;
    DetachSession(*GuardedWindows);
    GuardedWindows.reset();
}

Bool16Result vx::body::RegisterSlideShowWindow(HWND wnd) {
    return Bool16(GuardSlideShowWindow(wnd));
}

Bool32Result vx::body::DeregisterSlideShowWindow(HWND wnd) {
    if (!GuardedWindows) return Bool32(false);
    const TGuardedWindow* entry = GuardedWindows->FindGuardedWindow(HandleValue(wnd));
    if (!entry) return Bool32(false);
    ::SetWindowLongPtrW(wnd, GWLP_WNDPROC, static_cast<LONG_PTR>(entry->OldWndProc));
    GuardedWindows->RemoveGuardedWindow(HandleValue(wnd));
    ForgetDetached(HandleValue(wnd));
    return Bool32(true);
}

Int32Result vx::body::VistaplexSlideShowStarted() {
    CallbackError error;
    const BOOL noneTaken = ::EnumWindows(GuardFirstSlideShowWindow, reinterpret_cast<LPARAM>(&error));
    error.Rethrow();
    return Int32(static_cast<std::int32_t>(noneTaken));
}

void vx::body::VistaplexSlideShowsTerminated() {
    if (!GuardedWindows) return;
    for (const TGuardedWindow& entry : GuardedWindows->Entries()) {
        ::SetWindowLongPtrW(WindowOf(entry.Wnd), GWLP_WNDPROC, static_cast<LONG_PTR>(entry.OldWndProc));
        ForgetDetached(entry.Wnd);
    }
}
