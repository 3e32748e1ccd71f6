// Calls that come back into the library while it dispatches messages, and the library unloaded
// while it still has windows under the guard and the pulse running.
#include "tests/support/SlideShowWindows.h"
#include "support/VistaplxApi.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vx::support;
using namespace vx::test;

namespace {

constexpr UINT kDestroySelf = WM_APP + 20;   // the window destroys itself when this is dispatched
constexpr UINT kEndSession = WM_APP + 21;    // the window ends the library's session
constexpr UINT kRegisterSelf = WM_APP + 22;  // the window registers itself with the library
VistaplxApi* Library = nullptr;

LRESULT CALLBACK SelfDestroyingProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kDestroySelf) {
        ::DestroyWindow(wnd);
        return 0;
    }
    if (message == kEndSession) {
        Library->EndVistaplexSession();
        return 0;
    }
    if (message == kRegisterSelf) return static_cast<LRESULT>(Library->RegisterSlideShowWindow(wnd));
    if (message == kEchoMessage) return 4242;
    return ::DefWindowProcW(wnd, message, wParam, lParam);
}

class Reentrancy : public ::testing::Test {
protected:
    void SetUp() override {
        api = std::make_unique<VistaplxApi>();
        Library = api.get();
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = SelfDestroyingProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"screenClass";
        windowClass = vx::UniqueWindowClass(wc);
    }
    void TearDown() override { Library = nullptr; }

    vx::UniqueHwnd CreateShow(int x = 0) {
        return vx::UniqueHwnd(::CreateWindowExW(0, windowClass.name(), L"show", WS_POPUP | WS_VISIBLE, x, 0, 200, 150,
                                                nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr));
    }

    std::unique_ptr<VistaplxApi> api;
    vx::UniqueWindowClass windowClass;
};

TEST_F(Reentrancy, WindowDestroyedWhileRegisterDispatchesMessages) {
    vx::UniqueHwnd show = CreateShow();
    HWND wnd = show.get();
    api->StartVistaplexSession();
    ASSERT_TRUE(::PostMessageW(wnd, kDestroySelf, 0, 0));
    EXPECT_EQ(api->RegisterSlideShowWindow(wnd), 0u) << "a window that is gone was reported as taken";
    EXPECT_FALSE(::IsWindow(wnd));
    EXPECT_EQ(api->DeregisterSlideShowWindow(wnd), 0u) << "an entry was made for a window that is gone";

    // The library still takes the next window normally.
    const vx::UniqueHwnd nextShow = CreateShow(250);
    HWND next = nextShow.get();
    EXPECT_EQ(api->RegisterSlideShowWindow(next), 0xFFFFu);
    EXPECT_EQ(::SendMessageW(next, kEchoMessage, 0, 0), 4242);
    api->VistaplexSlideShowsTerminated();
    api->EndVistaplexSession();
}

TEST_F(Reentrancy, WindowDestroyedWhileSlideShowStartedDispatchesMessages) {
    vx::UniqueHwnd show = CreateShow();
    HWND wnd = show.get();
    api->StartVistaplexSession();
    ASSERT_TRUE(::PostMessageW(wnd, kDestroySelf, 0, 0));
    EXPECT_NE(api->VistaplexSlideShowStarted(), 0u) << "the only slide-show window destroyed itself";
    EXPECT_EQ(api->DeregisterSlideShowWindow(wnd), 0u);
    api->EndVistaplexSession();
}

TEST_F(Reentrancy, SessionEndedWhileRegisterDispatchesMessages) {
    vx::UniqueHwnd show = CreateShow();
    HWND wnd = show.get();
    api->StartVistaplexSession();
    ASSERT_TRUE(::PostMessageW(wnd, kEndSession, 0, 0));
    const auto taken = api->RegisterSlideShowWindow(wnd);
    // With the session gone the window either stays unguarded or, if taken, still reaches its own
    // procedure; both are safe. It must keep answering.
    EXPECT_TRUE(taken == 0u || taken == 0xFFFFu);
    EXPECT_EQ(::SendMessageW(wnd, kEchoMessage, 0, 0), 4242);
    api->VistaplexSlideShowsTerminated();
    api->EndVistaplexSession();
    show.reset();
    EXPECT_FALSE(::IsWindow(wnd));
}

TEST_F(Reentrancy, WindowRegisteredAgainWhileRegisterDispatchesMessages) {
    vx::UniqueHwnd show = CreateShow();
    HWND wnd = show.get();
    const auto ownProcedure = ::GetWindowLongPtrW(wnd, GWLP_WNDPROC);
    api->StartVistaplexSession();
    ASSERT_TRUE(::PostMessageW(wnd, kRegisterSelf, 0, 0));
    EXPECT_EQ(api->RegisterSlideShowWindow(wnd), 0u) << "the window was taken twice";
    EXPECT_EQ(::SendMessageW(wnd, kEchoMessage, 0, 0), 4242);

    // Taken once, by the inner call: one deregistration gives the window its procedure back, and
    // the end of the shows does not take it again.
    EXPECT_EQ(api->DeregisterSlideShowWindow(wnd), 0xFFFFFFFFu);
    EXPECT_EQ(::GetWindowLongPtrW(wnd, GWLP_WNDPROC), ownProcedure);
    api->VistaplexSlideShowsTerminated();
    EXPECT_EQ(::GetWindowLongPtrW(wnd, GWLP_WNDPROC), ownProcedure);
    EXPECT_EQ(::SendMessageW(wnd, kEchoMessage, 0, 0), 4242);
    api->EndVistaplexSession();
}

int NestedCalls = 0;
VOID CALLBACK ShowNumbersAgain(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    ++NestedCalls;
    Library->ShowMonitorNumbers(1);
}

// Top-level windows of this process that are visible.
int VisibleWindowsOfThisProcess() {
    int count = 0;
    ::EnumWindows(
        [](HWND wnd, LPARAM counter) -> BOOL {
            DWORD process = 0;
            ::GetWindowThreadProcessId(wnd, &process);
            if (process == ::GetCurrentProcessId() && ::IsWindowVisible(wnd)) ++*reinterpret_cast<int*>(counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(Reentrancy, ShowMonitorNumbersCalledAgainDuringItsWait) {
    ASSERT_GT(api->GetMonitorCount(), 0u);
    const int before = VisibleWindowsOfThisProcess();
    NestedCalls = 0;
    ASSERT_NE(::SetTimer(nullptr, 0, 300, ShowNumbersAgain), 0u);
    const ULONGLONG start = ::GetTickCount64();
    api->ShowMonitorNumbers(2);
    const ULONGLONG elapsed = ::GetTickCount64() - start;
    EXPECT_EQ(NestedCalls, 1) << "the timer did not run inside the wait";
    EXPECT_GE(elapsed, 1900u);
    EXPECT_LT(elapsed, 30000u);
    EXPECT_EQ(VisibleWindowsOfThisProcess(), before) << "overlay windows were left behind";
}

TEST(Unloading, LibraryUnloadedWithSessionOpenAndPulseOn) {
    auto api = std::make_unique<VistaplxApi>();
    TestWindows shows;
    HWND guarded = shows.Create();
    HWND plain = shows.Create(250, 0);
    api->StartVistaplexSession();
    ASSERT_EQ(api->RegisterSlideShowWindow(guarded), 0xFFFFu);
    api->StartVistaplex();
    for (ULONGLONG start = ::GetTickCount64(); TestWindows::Log(plain).Count(WM_SETFOCUS) == 0;) {
        ASSERT_LT(::GetTickCount64() - start, 5000u) << "no pulse tick arrived";
        PumpFor(50);
    }

    api.reset();  // unloads the library
    ASSERT_EQ(::GetModuleHandleW(L"Vistaplx.dll"), nullptr) << "the library is still loaded";

    for (HWND wnd : {guarded, plain}) TestWindows::Reset(wnd);
    PumpFor(2300);  // a tick into the unloaded library would end the process here
    EXPECT_EQ(TestWindows::Log(plain).Count(WM_SETFOCUS), 0) << "the pulse outlived the library";
    EXPECT_EQ(::SendMessageW(guarded, kEchoMessage, 0, 0), 4242);
    // Focus changes the pulse made before the unload can reach the window late from the X server
    // on a busy machine; only the message sent here counts.
    TestWindows::Reset(guarded);
    ::SendMessageW(guarded, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(TestWindows::Log(guarded).Count(WM_SETFOCUS), 1) << "the window did not get its procedure back";

    // Loaded again, the library starts from nothing and takes the window anew.
    VistaplxApi again;
    again.StartVistaplexSession();
    EXPECT_EQ(again.RegisterSlideShowWindow(guarded), 0xFFFFu);
    again.VistaplexSlideShowsTerminated();
    again.EndVistaplexSession();
}

}  // namespace
