// The library frame: loading, the named mutex, the two no-op exports.
#include "support/ProcessRunner.h"
#include "tests/support/SlideShowWindows.h"
#include "support/VistaplxApi.h"

#include <gtest/gtest.h>

using namespace vx::support;
using namespace vx::test;

namespace {

bool MutexExists() {
    vx::UniqueHandle mutex(::OpenMutexW(SYNCHRONIZE, FALSE, L"Vistaplex"));
    return static_cast<bool>(mutex);
}

TEST(Frame, LoadsWithEveryExportAndHoldsTheNamedMutexWhileLoaded) {
    ASSERT_FALSE(MutexExists());
    {
        VistaplxApi api;  // resolves all 48 exports by name
        EXPECT_TRUE(MutexExists());
    }
    EXPECT_EQ(::GetModuleHandleW(L"Vistaplx.dll"), nullptr);
    EXPECT_FALSE(MutexExists());
}

TEST(Frame, TwoProcessesLoadTheLibraryAndShareTheMutex) {
    ChildProcess other(L"vx_test_helper.exe load");
    ASSERT_EQ(other.ReadLine(), "loaded");
    {
        VistaplxApi api;
        EXPECT_TRUE(MutexExists());
    }
    EXPECT_TRUE(MutexExists()) << "the other process still holds it";
    EXPECT_EQ(other.Finish(), 0u);
}

TEST(Frame, InitializeAndShutdownDoNothingAtAnyTime) {
    VistaplxApi api;
    {
        TestWindows shows;
        HWND guarded = shows.Create(), pulsed = shows.Create(250, 0);
        api.ShutdownVistaplex();
        api.InitializeVistaplex();
        api.InitializeVistaplex();
        api.StartVistaplexSession();
        ASSERT_EQ(api.RegisterSlideShowWindow(guarded), 0xFFFFu);
        api.StartVistaplex();
        api.ShutdownVistaplex();
        api.ShutdownVistaplex();

        // The session, its guard and the pulse are all still in place.
        TestWindows::Reset(guarded);
        ::SendMessageW(guarded, WM_SETFOCUS, 0, 0);
        EXPECT_EQ(TestWindows::Log(guarded).Count(WM_SETFOCUS), 0) << "the guard was torn down";
        EXPECT_EQ(::SendMessageW(guarded, kEchoMessage, 0, 0), 4242);
        TestWindows::Reset(pulsed);
        EXPECT_GE(MillisecondsUntilFocus(pulsed, 2500), 0) << "the pulse was stopped";
        EXPECT_EQ(api.DeregisterSlideShowWindow(guarded), 0xFFFFFFFFu) << "the window left the session";
        api.EndVistaplex();
    }
    api.EndVistaplexSession();
    api.ShutdownVistaplex();
    EXPECT_TRUE(MutexExists());
    EXPECT_NE(api.VistaplexSlideShowStarted(), 0u);
}

TEST(Frame, LoadsAndUnloadsRepeatedly) {
    for (int i = 0; i < 20; ++i) {
        VistaplxApi api;
        api.StartVistaplex();
        api.StartVistaplexSession();
    }
    EXPECT_FALSE(MutexExists());
}

}  // namespace
