// 1,000 create-and-destroy cycles of every window object of the library, and 1,000 loads and
// unloads of the library itself, leave the process's GDI and USER objects and its private memory
// where they were after a short warm-up (within the margins below).
#include "tests/support/GdiObjects.h"
#include "tests/support/SlideShowWindows.h"
#include "support/VistaplxApi.h"

#include <psapi.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vx::support;
using namespace vx::test;

namespace {

constexpr int kCycles = 1000;
constexpr int kWarmUpCycles = 20;
constexpr long kObjectMargin = 8;                     // GDI or USER objects
constexpr long long kMemoryMargin = 2 * 1024 * 1024;  // bytes: a leak of 2 KB per cycle shows

// USER objects counted directly as well: Wine's GetGuiResources may report nothing.
long WindowsOfThisProcess() {
    long count = 0;
    auto counter = [](HWND wnd, LPARAM total) -> BOOL {
        DWORD process = 0;
        ::GetWindowThreadProcessId(wnd, &process);
        if (process == ::GetCurrentProcessId()) ++*reinterpret_cast<long*>(total);
        return TRUE;
    };
    ::EnumWindows(counter, reinterpret_cast<LPARAM>(&count));
    for (HWND wnd = nullptr; (wnd = ::FindWindowExW(HWND_MESSAGE, wnd, nullptr, nullptr)) != nullptr;)
        counter(wnd, reinterpret_cast<LPARAM>(&count));
    return count;
}

struct Resources {
    long gdi = 0, user = 0, windows = 0;
    long long privateBytes = 0;

    static Resources Now() {
        PROCESS_MEMORY_COUNTERS_EX memory{};
        memory.cb = sizeof memory;
        ::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
        return {static_cast<long>(GdiObjectCount()),
                static_cast<long>(::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS)), WindowsOfThisProcess(),
                static_cast<long long>(memory.PrivateUsage)};
    }
};

void ExpectNoGrowth(const char* what, const std::function<void()>& cycle) {
    for (int i = 0; i < kWarmUpCycles; ++i) cycle();
    const Resources before = Resources::Now();
    for (int i = 0; i < kCycles; ++i) cycle();
    const Resources after = Resources::Now();
    std::printf("%s: GDI %ld -> %ld, USER %ld -> %ld, windows %ld -> %ld, private %lld -> %lld KB\n", what, before.gdi,
                after.gdi, before.user, after.user, before.windows, after.windows, before.privateBytes / 1024,
                after.privateBytes / 1024);
    EXPECT_LE(after.gdi - before.gdi, kObjectMargin) << what;
    EXPECT_LE(after.user - before.user, kObjectMargin) << what;
    EXPECT_LE(after.windows - before.windows, 0) << what << " left windows behind";
    EXPECT_LE(after.privateBytes - before.privateBytes, kMemoryMargin) << what;
}

class Leaks : public ::testing::Test {
protected:
    VistaplxApi api;
};

TEST_F(Leaks, MeasuresSeeObjectsThatAreCreated) {
    // The counters used below notice a window and a GDI object that are kept. (The thread's
    // first window brings the thread's own input-method window with it, hence the first one.)
    vx::UniqueHwnd first(::CreateWindowExW(0, L"STATIC", L"first", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    const Resources before = Resources::Now();
    vx::UniqueHwnd wnd(::CreateWindowExW(0, L"STATIC", L"kept", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    vx::UniqueHbrush brush(::CreateSolidBrush(RGB(1, 2, 3)));
    const Resources after = Resources::Now();
    EXPECT_EQ(after.windows - before.windows, 1);
    EXPECT_EQ(after.gdi - before.gdi, 1);
    std::printf("one window and one brush: GDI %ld -> %ld, USER %ld -> %ld\n", before.gdi, after.gdi, before.user,
                after.user);
}

TEST_F(Leaks, NotesViews) {
    ExpectNoGrowth("notes view", [&] {
        const auto view = api.CreateNotesView(10, 10, 400, 300);
        api.SetNotesTitle(view, L"Notes of slide 1");
        api.ShowNotesView(view);
        api.HideNotesView(view);
        api.DestroyNotesView(view);
    });
}

TEST_F(Leaks, SlidePreviews) {
    ExpectNoGrowth("slide preview", [&] {
        const auto preview = api.CreateSlidePreviewForm(10, 10, 320, 240);
        api.UpdateSlidePreviewForm(preview, L"Slide 1", L"C:\\vx-no-such-picture.png");
        api.DestroySlidePreviewForm(preview);
    });
}

TEST_F(Leaks, MonitorNumberOverlays) {
    ExpectNoGrowth("monitor number overlay", [&] { api.ShowMonitorNumbers(0); });
}

TEST_F(Leaks, GuardSessions) {
    TestWindows shows;
    HWND wnd = shows.Create();
    ExpectNoGrowth("guard session", [&] {
        api.StartVistaplexSession();
        api.RegisterSlideShowWindow(wnd);
        api.StartVistaplex();
        api.VistaplexSlideShowsTerminated();
        api.EndVistaplex();
        api.EndVistaplexSession();
    });
}

TEST_F(Leaks, TextMeasurementsAndIdentifiers) {
    ExpectNoGrowth("text width and sync group id", [&] {
        api.GetTextWidth(L"Vistaplex", L"Arial", 24);
        char id[40];
        api.CreateNewSyncGroupId(id);
    });
}

TEST(LibraryLeaks, LoadsAndUnloads) {
    ExpectNoGrowth("library load and unload", [] {
        vx::UniqueModule module(::LoadLibraryW(L"Vistaplx.dll"));
        ASSERT_TRUE(module);
    });
}

}  // namespace
