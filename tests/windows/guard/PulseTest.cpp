// The focus pulse: WM_SETFOCUS once a second to every "screenClass" window of this process.
#include "support/ProcessRunner.h"
#include "tests/support/SlideShowWindows.h"
#include "support/VistaplxApi.h"

#include <gtest/gtest.h>

using namespace vx::support;
using namespace vx::test;

namespace {

class Pulse : public ::testing::Test {
protected:
    VistaplxApi api;
    TestWindows shows;
};

TEST_F(Pulse, NothingIsSentBeforeStartOrAfterEnd) {
    HWND wnd = shows.Create();
    TestWindows::Reset(wnd);
    PumpFor(1500);
    EXPECT_EQ(TestWindows::Log(wnd).Count(WM_SETFOCUS), 0);

    api.StartVistaplex();
    EXPECT_GE(MillisecondsUntilFocus(wnd, 3000), 0);
    api.EndVistaplex();
    TestWindows::Reset(wnd);
    PumpFor(2200);
    EXPECT_EQ(TestWindows::Log(wnd).Count(WM_SETFOCUS), 0);
    api.EndVistaplex();  // a second end does nothing
}

TEST_F(Pulse, ReachesUnguardedSlideShowWindowsAboutOnceASecond) {
    HWND unguarded = shows.Create(0, 0), guarded = shows.Create(250, 0);
    TestWindows otherClass(L"paneClassDC");
    HWND pane = otherClass.Create(500, 0);
    api.StartVistaplexSession();
    ASSERT_EQ(api.RegisterSlideShowWindow(guarded), 0xFFFFu);
    ChildProcess foreign(L"vx_test_helper.exe window");
    HWND theirs = reinterpret_cast<HWND>(std::stoull(foreign.ReadLine()));

    for (HWND wnd : {unguarded, guarded, pane}) TestWindows::Reset(wnd);
    api.StartVistaplex();
    PumpFor(3500);
    api.EndVistaplex();
    const int ticks = TestWindows::Log(unguarded).Count(WM_SETFOCUS);
    EXPECT_GE(ticks, 2);
    EXPECT_LE(ticks, 4);
    EXPECT_EQ(TestWindows::Log(guarded).Count(WM_SETFOCUS), 0) << "the guard swallows the pulse";
    EXPECT_EQ(TestWindows::Log(pane).Count(WM_SETFOCUS), 0);
    EXPECT_EQ(::SendMessageW(theirs, WM_APP, 0, 0), 0) << "another process's show was pulsed";
    api.VistaplexSlideShowsTerminated();
    api.EndVistaplexSession();
}

TEST_F(Pulse, SecondStartDoesNotRestartThePeriod) {
    HWND wnd = shows.Create();
    TestWindows::Reset(wnd);
    const ULONGLONG start = ::GetTickCount64();
    api.StartVistaplex();
    PumpFor(700);
    ASSERT_EQ(TestWindows::Log(wnd).Count(WM_SETFOCUS), 0);
    api.StartVistaplex();
    ASSERT_GE(MillisecondsUntilFocus(wnd, 3000), 0);
    // A restarted period would put the first tick at 1.7 s or later.
    EXPECT_LT(::GetTickCount64() - start, 1600u);
    api.EndVistaplex();
}

TEST_F(Pulse, EndingTheSessionLeavesThePulseRunning) {
    HWND wnd = shows.Create();
    api.StartVistaplexSession();
    api.StartVistaplex();
    api.EndVistaplexSession();
    TestWindows::Reset(wnd);
    EXPECT_GE(MillisecondsUntilFocus(wnd, 2500), 0);
    api.EndVistaplex();
}

}  // namespace
