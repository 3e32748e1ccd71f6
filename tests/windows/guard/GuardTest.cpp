// The activation guard, with real windows of class "screenClass" in this process.
#include "support/ProcessRunner.h"
#include "tests/support/SlideShowWindows.h"
#include "support/VistaplxApi.h"

#include <gtest/gtest.h>

using namespace vx::support;
using namespace vx::test;

namespace {

constexpr R kTrue16 = 0xFFFF;
constexpr R kTrue32 = 0xFFFFFFFF;

class Guard : public ::testing::Test {
protected:
    VistaplxApi api;
    TestWindows shows;

    // Each of the three filtered messages is answered with 0 and never reaches the window.
    static void ExpectFiltered(HWND wnd) {
        TestWindows::Reset(wnd);
        EXPECT_EQ(::SendMessageW(wnd, WM_ACTIVATE, WA_ACTIVE, 0), 0);
        EXPECT_EQ(::SendMessageW(wnd, WM_SETFOCUS, 0, 0), 0);
        EXPECT_EQ(::SendMessageW(wnd, WM_KILLFOCUS, 0, 0), 0);
        EXPECT_EQ(TestWindows::Log(wnd).Count(WM_ACTIVATE), 0);
        EXPECT_EQ(TestWindows::Log(wnd).Count(WM_SETFOCUS), 0);
        EXPECT_EQ(TestWindows::Log(wnd).Count(WM_KILLFOCUS), 0);
        // Everything else still reaches the window's own procedure, with its result.
        EXPECT_EQ(::SendMessageW(wnd, kEchoMessage, 0, 0), 4242);
        ::SendMessageW(wnd, WM_NCACTIVATE, TRUE, 0);
        EXPECT_EQ(TestWindows::Log(wnd).Count(kEchoMessage), 1);
        EXPECT_EQ(TestWindows::Log(wnd).Count(WM_NCACTIVATE), 1);
    }

    static void ExpectUnfiltered(HWND wnd) {
        TestWindows::Reset(wnd);
        // WA_INACTIVE: the default procedure then moves no focus of its own.
        ::SendMessageW(wnd, WM_ACTIVATE, WA_INACTIVE, 0);
        ::SendMessageW(wnd, WM_SETFOCUS, 0, 0);
        EXPECT_EQ(TestWindows::Log(wnd).Count(WM_ACTIVATE), 1);
        EXPECT_EQ(TestWindows::Log(wnd).Count(WM_SETFOCUS), 1);
    }
};

TEST_F(Guard, RegisteredWindowNoLongerSeesActivationOrFocus) {
    api.StartVistaplexSession();
    HWND wnd = shows.Create();
    TestWindows::Reset(wnd);
    EXPECT_EQ(api.RegisterSlideShowWindow(wnd), kTrue16);
    // Before the swap the window itself was told it has the focus.
    EXPECT_EQ(TestWindows::Log(wnd).Count(WM_SETFOCUS), 1);
    ExpectFiltered(wnd);

    // Activating another window does not reach the guarded one.
    HWND other = shows.Create(300, 0);
    TestWindows::Reset(wnd);
    ::SetForegroundWindow(other);
    ::SetActiveWindow(other);
    ::SetFocus(other);
    PumpFor(100);
    EXPECT_EQ(TestWindows::Log(wnd).Count(WM_ACTIVATE), 0);
    EXPECT_EQ(TestWindows::Log(wnd).Count(WM_KILLFOCUS), 0);
    api.VistaplexSlideShowsTerminated();
    api.EndVistaplexSession();
}

TEST_F(Guard, SecondRegistrationTakesNothingAndSendsNothing) {
    api.StartVistaplexSession();
    HWND wnd = shows.Create();
    ASSERT_EQ(api.RegisterSlideShowWindow(wnd), kTrue16);
    TestWindows::Reset(wnd);
    EXPECT_EQ(api.RegisterSlideShowWindow(wnd), 0u);
    EXPECT_EQ(TestWindows::Log(wnd).Count(WM_SETFOCUS), 0);
    // One entry only: the first deregistration finds it, the second finds nothing.
    EXPECT_EQ(api.DeregisterSlideShowWindow(wnd), kTrue32);
    EXPECT_EQ(api.DeregisterSlideShowWindow(wnd), 0u);
    ExpectUnfiltered(wnd);
}

// Class names are case-insensitive for the system, so each class lives alone in its scope here.
TEST(GuardClassTest, OnlyTheExactClassNameIsTaken) {
    VistaplxApi api;
    api.StartVistaplexSession();
    for (const wchar_t* name : {L"ScreenClass", L"screenclass", L"screenClass2", L"paneClassDC"}) {
        TestWindows others(name);
        HWND wnd = others.Create();
        TestWindows::Reset(wnd);
        EXPECT_EQ(api.RegisterSlideShowWindow(wnd), 0u) << "taken with a wrong class";
        EXPECT_EQ(TestWindows::Log(wnd).Count(WM_SETFOCUS), 0);
        ::SendMessageW(wnd, WM_SETFOCUS, 0, 0);
        EXPECT_EQ(TestWindows::Log(wnd).Count(WM_SETFOCUS), 1);
    }
}

TEST_F(Guard, HandlesThatNameNoWindowOfThisProcessAreNotTaken) {
    api.StartVistaplexSession();
    EXPECT_EQ(api.RegisterSlideShowWindow(nullptr), 0u);
    EXPECT_EQ(api.RegisterSlideShowWindow(reinterpret_cast<HWND>(0x7FFF1234)), 0u);
    HWND gone = shows.Create();
    ::DestroyWindow(gone);
    EXPECT_EQ(api.RegisterSlideShowWindow(gone), 0u);
    EXPECT_EQ(api.DeregisterSlideShowWindow(reinterpret_cast<HWND>(0x7FFF1234)), 0u);

    ChildProcess foreign(L"vx_test_helper.exe window");
    HWND theirs = reinterpret_cast<HWND>(std::stoull(foreign.ReadLine()));
    ASSERT_TRUE(::IsWindow(theirs));
    EXPECT_EQ(api.RegisterSlideShowWindow(theirs), 0u);
    EXPECT_EQ(::SendMessageW(theirs, WM_APP, 0, 0), 0) << "the other process's window was sent WM_SETFOCUS";
    EXPECT_EQ(foreign.Finish(), 0u);
}

TEST_F(Guard, SlideShowStartedTakesOneWindowPerCall) {
    api.StartVistaplexSession();
    HWND windows[3] = {shows.Create(0, 0), shows.Create(250, 0), shows.Create(500, 0)};
    for (int call = 1; call <= 3; ++call) {
        EXPECT_EQ(api.VistaplexSlideShowStarted(), 0u) << "call " << call;
        int guarded = 0;
        for (HWND wnd : windows) {
            TestWindows::Reset(wnd);
            ::SendMessageW(wnd, WM_KILLFOCUS, 0, 0);
            guarded += TestWindows::Log(wnd).Count(WM_KILLFOCUS) == 0;
        }
        EXPECT_EQ(guarded, call);
    }
    const R fourth = api.VistaplexSlideShowStarted();
    EXPECT_NE(fourth, 0u);
    EXPECT_EQ(fourth >> 32, 0u) << "a 32-bit result is zero-extended";
    for (HWND wnd : windows) ExpectFiltered(wnd);
    api.VistaplexSlideShowsTerminated();
}

TEST_F(Guard, TerminatedGivesProceduresBackAndKeepsTheEntries) {
    api.StartVistaplexSession();
    HWND a = shows.Create(0, 0), b = shows.Create(250, 0);
    ASSERT_EQ(api.RegisterSlideShowWindow(a), kTrue16);
    ASSERT_EQ(api.RegisterSlideShowWindow(b), kTrue16);
    api.VistaplexSlideShowsTerminated();
    ExpectUnfiltered(a);
    ExpectUnfiltered(b);
    EXPECT_EQ(api.DeregisterSlideShowWindow(a), kTrue32);
    EXPECT_EQ(api.DeregisterSlideShowWindow(a), 0u);
    ExpectUnfiltered(a);
}

TEST_F(Guard, WindowTakenAgainHasTwoEntriesAndDeregistrationRemovesTheFirst) {
    api.StartVistaplexSession();
    HWND wnd = shows.Create();
    ASSERT_EQ(api.RegisterSlideShowWindow(wnd), kTrue16);
    api.VistaplexSlideShowsTerminated();
    ASSERT_EQ(api.RegisterSlideShowWindow(wnd), kTrue16);
    ExpectFiltered(wnd);
    EXPECT_EQ(api.DeregisterSlideShowWindow(wnd), kTrue32);  // first entry
    ExpectUnfiltered(wnd);
    EXPECT_EQ(api.DeregisterSlideShowWindow(wnd), kTrue32);  // second entry
    EXPECT_EQ(api.DeregisterSlideShowWindow(wnd), 0u);
    ExpectUnfiltered(wnd);
}

TEST_F(Guard, CallsWithoutAnOpenSessionTakeNothingAndDoNotFail) {
    HWND wnd = shows.Create();
    api.VistaplexSlideShowsTerminated();
    api.EndVistaplexSession();
    EXPECT_EQ(api.RegisterSlideShowWindow(wnd), 0u);
    EXPECT_EQ(api.DeregisterSlideShowWindow(wnd), 0u);
    EXPECT_NE(api.VistaplexSlideShowStarted(), 0u);
    ExpectUnfiltered(wnd);

    api.StartVistaplexSession();
    api.EndVistaplexSession();
    api.EndVistaplexSession();  // second end does nothing
    EXPECT_EQ(api.RegisterSlideShowWindow(wnd), 0u);
}

TEST_F(Guard, WindowsStillGuardedAfterTheirSessionEndedKeepWorking) {
    api.StartVistaplexSession();
    HWND ended = shows.Create(0, 0);
    ASSERT_EQ(api.RegisterSlideShowWindow(ended), kTrue16);
    api.EndVistaplexSession();
    ExpectFiltered(ended);

    api.StartVistaplexSession();
    HWND first = shows.Create(250, 0);
    ASSERT_EQ(api.RegisterSlideShowWindow(first), kTrue16);
    api.StartVistaplexSession();  // replaces the open session
    HWND second = shows.Create(500, 0);
    ASSERT_EQ(api.RegisterSlideShowWindow(second), kTrue16);
    for (HWND wnd : {ended, first, second}) ExpectFiltered(wnd);

    // A destroyed window's last messages still reach its own procedure.
    TestWindows::Reset(first);
    MessageLog& log = TestWindows::Log(first);
    ::DestroyWindow(first);
    EXPECT_EQ(log.Count(WM_DESTROY), 1);
    EXPECT_EQ(log.Count(WM_NCDESTROY), 1);
    api.VistaplexSlideShowsTerminated();
    api.EndVistaplexSession();
}

TEST_F(Guard, UnloadingTheLibraryGivesGuardedWindowsTheirProcedureBack) {
    HWND inSession = shows.Create(0, 0), detached = shows.Create(250, 0);
    api.StartVistaplexSession();
    ASSERT_EQ(api.RegisterSlideShowWindow(detached), kTrue16);
    api.EndVistaplexSession();
    api.StartVistaplexSession();
    ASSERT_EQ(api.RegisterSlideShowWindow(inSession), kTrue16);
    api.StartVistaplex();

    api.module.reset();  // FreeLibrary with a session open and the pulse on
    ASSERT_EQ(::GetModuleHandleW(L"Vistaplx.dll"), nullptr);
    for (HWND wnd : {inSession, detached}) {
        EXPECT_EQ(::GetWindowLongPtrW(wnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&TestWindows::CountingProc));
        ExpectUnfiltered(wnd);
        EXPECT_EQ(::SendMessageW(wnd, kEchoMessage, 0, 0), 4242);
    }
    PumpFor(1300);  // no tick arrives from the unloaded library
    EXPECT_EQ(TestWindows::Log(inSession).Count(WM_SETFOCUS), 1);
}

}  // namespace
