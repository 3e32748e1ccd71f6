// The library frame: loading, the named mutex, the two no-op exports.
#include "tests/support/ChildProcess.h"
#include "tests/support/VistaplxApi.h"

#include <gtest/gtest.h>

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
    api.ShutdownVistaplex();
    api.InitializeVistaplex();
    api.InitializeVistaplex();
    api.StartVistaplexSession();
    api.ShutdownVistaplex();
    api.ShutdownVistaplex();
    api.EndVistaplexSession();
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
