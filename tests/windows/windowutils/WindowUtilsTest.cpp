// Host window utilities through the library's exports: slide-show window handles from automation
// objects, window placement, the foreground switch, box fitting, sync group ids, text widths.
#include "tests/support/SlideShowWindowObject.h"
#include "tests/support/SlideShowWindows.h"
#include "support/VistaplxApi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <thread>

using namespace vx::support;
using namespace vx::test;

namespace {

class WindowUtils : public ::testing::Test {
protected:
    VistaplxApi api;
};

// A variant as the add-in's caller would pass it, checked afterwards for being left as it was.
struct CallerVariant {
    VARIANT value;
    CallerVariant() { ::VariantInit(&value); }
    ~CallerVariant() = default;  // holds only borrowed references
    bool Unchanged(const VARIANT& before) const { return std::memcmp(&before, &value, sizeof value) == 0; }
};

// The host's contract is the vtable slot, not the declaration the library and the test objects
// share: the HWND read has to be slot 20, after IUnknown's and IDispatch's seven methods.
TEST(SlideShowWindowInterface, TheHandleReadIsSlotTwenty) {
    SlideShowWindowObject object(0x1234);
    vx::host::ISlideShowWindow* window = &object;
    void** vtable = *reinterpret_cast<void***>(window);
    using HwndRead = HRESULT(STDMETHODCALLTYPE*)(vx::host::ISlideShowWindow* self, std::int32_t* hwnd);
    std::int32_t handle = 0;
    EXPECT_EQ(reinterpret_cast<HwndRead>(vtable[20])(window, &handle), S_OK);
    EXPECT_EQ(handle, 0x1234);
    EXPECT_EQ(object.HwndReads(), 1);
}

TEST_F(WindowUtils, GetSSWHandleReadsTheHandleOfAnObjectHeldInAnyWay) {
    SlideShowWindowObject object(0x1234);
    IDispatch* dispatch = &object;
    IUnknown* unknown = &object;
    VARIANT inner;
    ::VariantInit(&inner);
    inner.vt = VT_DISPATCH;
    inner.pdispVal = dispatch;

    struct Holding {
        const char* name;
        VARTYPE vt;
        void* pointer;
    };
    const Holding holdings[] = {
        {"dispatch", VT_DISPATCH, dispatch},
        {"unknown", VT_UNKNOWN, unknown},
        {"dispatch by reference", VT_DISPATCH | VT_BYREF, &dispatch},
        {"unknown by reference", VT_UNKNOWN | VT_BYREF, &unknown},
        {"variant by reference", VT_VARIANT | VT_BYREF, &inner},
    };
    for (const Holding& holding : holdings) {
        CallerVariant caller;
        caller.value.vt = holding.vt;
        caller.value.byref = holding.pointer;
        const VARIANT before = caller.value;
        const int readsBefore = object.HwndReads();
        EXPECT_EQ(api.GetSSWHandle(&caller.value), 0x1234u) << holding.name;
        EXPECT_EQ(object.HwndReads(), readsBefore + 1) << holding.name;
        EXPECT_EQ(object.References(), 1u) << holding.name << ": every reference released";
        EXPECT_TRUE(caller.Unchanged(before)) << holding.name;
    }
}

TEST_F(WindowUtils, GetSSWHandleSignExtendsAHandleWithTheTopBitSet) {
    SlideShowWindowObject object(static_cast<std::int32_t>(0x80001234u));
    CallerVariant caller;
    caller.value.vt = VT_DISPATCH;
    caller.value.pdispVal = &object;
    EXPECT_EQ(api.GetSSWHandle(&caller.value), 0xFFFFFFFF80001234ull);
    EXPECT_EQ(object.References(), 1u);
}

TEST_F(WindowUtils, GetSSWHandleGivesZeroForAnythingButASlideShowWindow) {
    SlideShowWindowObject other(0x1234, false);
    SlideShowWindowObject failing(0x1234, true, E_FAIL);
    IDispatch* nullDispatch = nullptr;
    vx::UniqueBstr text(::SysAllocString(L"0x1234"));

    struct Content {
        const char* name;
        VARTYPE vt;
        void* pointer;
        LONG number;
    };
    const Content contents[] = {
        {"empty", VT_EMPTY, nullptr, 0},
        {"null", VT_NULL, nullptr, 0},
        {"number", VT_I4, nullptr, 0x1234},
        {"text", VT_BSTR, text.get(), 0},
        {"null dispatch", VT_DISPATCH, nullptr, 0},
        {"null dispatch by reference", VT_DISPATCH | VT_BYREF, &nullDispatch, 0},
        {"object without the interface", VT_DISPATCH, static_cast<IDispatch*>(&other), 0},
        {"failing HWND read", VT_DISPATCH, static_cast<IDispatch*>(&failing), 0},
    };
    for (const Content& content : contents) {
        CallerVariant caller;
        caller.value.vt = content.vt;
        if (content.pointer) caller.value.byref = content.pointer;
        else if (content.vt == VT_I4) caller.value.lVal = content.number;
        const VARIANT before = caller.value;
        EXPECT_EQ(api.GetSSWHandle(&caller.value), 0u) << content.name;
        EXPECT_TRUE(caller.Unchanged(before)) << content.name;
    }
    EXPECT_EQ(other.References(), 1u);
    EXPECT_EQ(other.HwndReads(), 0);
    EXPECT_EQ(failing.References(), 1u);
    EXPECT_EQ(failing.HwndReads(), 1);
    EXPECT_EQ(api.GetSSWHandle(nullptr), 0u);
}

bool IsAbove(HWND upper, HWND lower) {
    for (HWND w = ::GetWindow(lower, GW_HWNDPREV); w; w = ::GetWindow(w, GW_HWNDPREV))
        if (w == upper) return true;
    return false;
}

TEST_F(WindowUtils, SetVistaplexExtentsMovesTheWindowAndActivatesIt) {
    TestWindows shows;
    HWND moved = shows.Create(0, 0, 200, 150);
    HWND above = shows.Create(50, 50, 200, 150);
    ::SetWindowPos(moved, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // `moved` below `above`
    PumpFor(100);
    ASSERT_TRUE(IsAbove(above, moved));
    SlideShowWindowObject object(static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(moved)));
    CallerVariant caller;
    caller.value.vt = VT_DISPATCH;
    caller.value.pdispVal = &object;
    const VARIANT before = caller.value;

    api.SetVistaplexExtents(&caller.value, -1000, 20, 640, 480);
    PumpFor(100);
    RECT r{};
    ::GetWindowRect(moved, &r);
    EXPECT_EQ(r.left, -1000);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, 640);
    EXPECT_EQ(r.bottom - r.top, 480);
    EXPECT_TRUE(caller.Unchanged(before));
    EXPECT_EQ(object.References(), 1u);

    // Only SWP_NOZORDER is given, so the placement activates the window, which the system
    // brings to the top of its group.
    EXPECT_EQ(::GetActiveWindow(), moved);
    EXPECT_TRUE(IsAbove(moved, above));
}

TEST_F(WindowUtils, SetVistaplexExtentsWithoutAWindowMovesNothing) {
    TestWindows shows;
    HWND wnd = shows.Create(10, 10, 200, 150);
    SlideShowWindowObject other(static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(wnd)), false);
    CallerVariant caller;
    caller.value.vt = VT_DISPATCH;
    caller.value.pdispVal = &other;
    api.SetVistaplexExtents(&caller.value, 300, 300, 50, 50);
    CallerVariant empty;
    api.SetVistaplexExtents(&empty.value, 300, 300, 50, 50);
    RECT r{};
    ::GetWindowRect(wnd, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(other.References(), 1u);
}

TEST_F(WindowUtils, SwitchToWindowRestoresAMinimizedWindowAndShowsOthersInTheirState) {
    TestWindows shows;
    HWND minimized = shows.Create(0, 0, 200, 150);
    HWND maximized = shows.Create(300, 0, 200, 150);
    HWND hidden = shows.Create(600, 0, 200, 150);
    ::ShowWindow(minimized, SW_MINIMIZE);
    ::ShowWindow(maximized, SW_MAXIMIZE);
    ::ShowWindow(hidden, SW_HIDE);
    PumpFor(100);
    ASSERT_TRUE(::IsIconic(minimized));

    api.SwitchToWindow(minimized);
    PumpFor(100);
    EXPECT_FALSE(::IsIconic(minimized));
    EXPECT_TRUE(::IsWindowVisible(minimized));

    api.SwitchToWindow(maximized);
    PumpFor(100);
    EXPECT_TRUE(::IsZoomed(maximized)) << "SW_SHOW keeps the maximized state";

    api.SwitchToWindow(hidden);
    PumpFor(100);
    EXPECT_TRUE(::IsWindowVisible(hidden));
    EXPECT_FALSE(::IsIconic(hidden));
    EXPECT_FALSE(::IsZoomed(hidden));
    EXPECT_EQ(::GetForegroundWindow(), hidden);
}

TEST_F(WindowUtils, SwitchToWindowLeavesTheForegroundWindowAsItIs) {
    TestWindows shows;
    HWND wnd = shows.Create(0, 0, 200, 150);
    ::SetForegroundWindow(wnd);
    PumpFor(100);
    ASSERT_EQ(::GetForegroundWindow(), wnd);
    // Hidden while it stays the foreground window: a show would make it visible again.
    ::SetWindowPos(wnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (::GetForegroundWindow() != wnd) GTEST_SKIP() << "the window system moved the foreground away";
    api.SwitchToWindow(wnd);
    PumpFor(100);
    EXPECT_FALSE(::IsWindowVisible(wnd));
}

TEST_F(WindowUtils, SwitchToWindowBringsAnotherThreadsWindowToTheForeground) {
    HWND theirs = nullptr;
    const vx::UniqueHandle ready(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    DWORD threadId = 0;
    std::thread other([&] {
        threadId = ::GetCurrentThreadId();
        TestWindows shows;
        theirs = shows.Create(400, 300, 200, 150);
        ::SetEvent(ready.get());
        MSG msg;
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
    });
    ::WaitForSingleObject(ready.get(), 10000);
    TestWindows shows;
    HWND ours = shows.Create(0, 0, 200, 150);
    ::SetForegroundWindow(ours);
    PumpFor(100);

    api.SwitchToWindow(theirs);
    PumpFor(200);
    EXPECT_EQ(::GetForegroundWindow(), theirs);

    ::PostThreadMessageW(threadId, WM_QUIT, 0, 0);
    other.join();
}

TEST_F(WindowUtils, FitInBoxWritesBothFittedSides) {
    struct Case {
        float wc, hc, wb, hb, width, height;
    };
    for (const Case& c : {Case{4, 3, 1920, 1080, 1440, 1080}, Case{16, 9, 1024, 768, 1024, 576},
                          Case{720, 540, 1280, 1024, 1280, 960}, Case{4, 3, 1280, 1024, 1280, 960},
                          Case{3, 1, 5, 2, 5, 2}, Case{0, 3, 1280, 1024, 0, 0}, Case{4, 3, -1, 1024, 0, 0}}) {
        float width = -7, height = -7;
        api.FitInBox(c.wc, c.hc, c.wb, c.hb, &width, &height);
        EXPECT_EQ(width, c.width) << c.wc << "x" << c.hc << " into " << c.wb << "x" << c.hb;
        EXPECT_EQ(height, c.height) << c.wc << "x" << c.hc << " into " << c.wb << "x" << c.hb;
    }
}

TEST_F(WindowUtils, CreateNewSyncGroupIdWritesExactly39Bytes) {
    char first[64], second[64];
    std::memset(first, 0x5A, sizeof first);
    std::memset(second, 0x5A, sizeof second);
    api.CreateNewSyncGroupId(first);
    api.CreateNewSyncGroupId(second);
    const std::regex registryForm("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
    EXPECT_TRUE(std::regex_match(std::string(first, 38), registryForm)) << std::string(first, 38);
    EXPECT_EQ(first[38], '\0');
    for (std::size_t i = 39; i < sizeof first; ++i) ASSERT_EQ(first[i], 0x5A) << "byte " << i << " written";
    EXPECT_NE(std::string(first), std::string(second));
    api.CreateNewSyncGroupId(nullptr);  // no buffer: nothing happens
}

TEST_F(WindowUtils, GetTextWidthMeasuresInTheGivenFontAndSize) {
    const auto small = api.GetTextWidth(L"Monitor 12", L"Arial", 10);
    const auto large = api.GetTextWidth(L"Monitor 12", L"Arial", 20);
    EXPECT_GT(small, 0u);
    EXPECT_GT(large, small);
    EXPECT_LT(large, 0x80000000u) << "a positive 32-bit width";
    EXPECT_GT(api.GetTextWidth(L"Monitor 12 and more", L"Arial", 10), small);
    EXPECT_EQ(api.GetTextWidth(L"", L"Arial", 10), 0u);
    EXPECT_EQ(api.GetTextWidth(nullptr, L"Arial", 10), 0u);
    EXPECT_GT(api.GetTextWidth(L"Monitor", L"", 10), 0u) << "an empty face name leaves the default face";
}

}  // namespace
