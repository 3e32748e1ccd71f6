// The monitor-number overlay on the three-monitor desktop: the windows are inspected, and the
// screen photographed, from timer callbacks that run inside ShowMonitorNumbers' message pump.
#include "support/VistaplxApi.h"
#include "tests/support/ThreeMonitors.h"
#include "tests/windows/monitors/MonitorOrderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace vx::support;
using namespace vx::test;

namespace {

struct OverlayWindow {
    HWND wnd;
    std::wstring caption;
    RECT rect;
    LONG_PTR style, exStyle;
    HWND owner;
    bool visible;
};

std::vector<OverlayWindow> OverlayWindows() {
    std::vector<OverlayWindow> found;
    ::EnumWindows(
        [](HWND wnd, LPARAM param) -> BOOL {
            wchar_t className[64] = {};
            DWORD process = 0;
            ::GetWindowThreadProcessId(wnd, &process);
            if (process != ::GetCurrentProcessId() || !::GetClassNameW(wnd, className, 64) ||
                std::wstring(className) != L"TMonitorNumForm")
                return TRUE;
            OverlayWindow w{wnd, {}, {}, ::GetWindowLongPtrW(wnd, GWL_STYLE), ::GetWindowLongPtrW(wnd, GWL_EXSTYLE),
                            ::GetWindow(wnd, GW_OWNER), ::IsWindowVisible(wnd) != FALSE};
            wchar_t caption[64] = {};
            ::GetWindowTextW(wnd, caption, 64);
            w.caption = caption;
            ::GetWindowRect(wnd, &w.rect);
            reinterpret_cast<std::vector<OverlayWindow>*>(param)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    std::sort(found.begin(), found.end(), [](const OverlayWindow& a, const OverlayWindow& b) { return a.caption < b.caption; });
    return found;
}

// Runs the actions at their times (milliseconds after the start) from thread timers, which the
// overlay's message pump dispatches.
class TimedActions {
public:
    void At(UINT milliseconds, std::function<void()> action) {
        const UINT_PTR id = ::SetTimer(nullptr, 0, milliseconds, &TimedActions::Fire);
        Pending()[id] = std::move(action);
        ids_.push_back(id);
    }
    ~TimedActions() {
        for (UINT_PTR id : ids_) {
            ::KillTimer(nullptr, id);
            Pending().erase(id);
        }
    }

private:
    std::vector<UINT_PTR> ids_;

    static std::map<UINT_PTR, std::function<void()>>& Pending() {
        static std::map<UINT_PTR, std::function<void()>> pending;
        return pending;
    }
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        auto it = Pending().find(id);
        if (it == Pending().end()) return;
        std::function<void()> action = std::move(it->second);
        Pending().erase(it);
        action();
    }
};

// The virtual desktop's pixels (0x00RRGGBB), read from the screen.
struct Screenshot {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    static Screenshot Take() {
        Screenshot shot;
        shot.left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
        shot.top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
        shot.width = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
        shot.height = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
        shot.pixels = Capture([&](HDC target) {
            vx::UniqueWindowDc screen(nullptr);
            ::BitBlt(target, 0, 0, shot.width, shot.height, screen.get(), shot.left, shot.top, SRCCOPY);
        }, shot.width, shot.height);
        return shot;
    }

    // Draws into a 32-bit top-down bitmap and returns its pixels.
    template <typename Draw>
    static std::vector<std::uint32_t> Capture(Draw draw, int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        vx::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
        vx::UniqueHbitmap bitmap(::CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!bitmap) return {};
        {
            vx::SelectedObject selected(dc.get(), bitmap.get());
            draw(dc.get());
            ::GdiFlush();
        }
        const auto* first = static_cast<const std::uint32_t*>(bits);
        std::vector<std::uint32_t> pixels(first, first + static_cast<std::size_t>(width) * height);
        for (auto& p : pixels) p &= 0xFFFFFF;
        return pixels;
    }

    std::uint32_t At(int x, int y) const {  // virtual-desktop coordinates
        return pixels[static_cast<std::size_t>(y - top) * width + (x - left)];
    }
};

std::uint32_t ToPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

int Luminance(std::uint32_t p) { return ((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF); }

// The digit as it should look on a monitor of this size: centred, bold Arial, 85 pixels at 96 DPI.
std::vector<std::uint32_t> ExpectedNumber(const std::wstring& digits, int width, int height) {
    return Screenshot::Capture(
        [&](HDC dc) {
            RECT all{0, 0, width, height};
            ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_BTNFACE));
            vx::UniqueWindowDc screen(nullptr);
            LOGFONTW lf{};
            lf.lfHeight = -::MulDiv(85, ::GetDeviceCaps(screen.get(), LOGPIXELSY), 96);
            lf.lfWeight = FW_BOLD;
            lf.lfQuality = ANTIALIASED_QUALITY;
            wcscpy(lf.lfFaceName, L"Arial");
            vx::UniqueHfont font(::CreateFontIndirectW(&lf));
            vx::SelectedObject selected(dc, font.get());
            ::SetBkMode(dc, TRANSPARENT);
            ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
            ::DrawTextW(dc, digits.c_str(), -1, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        },
        width, height);
}

class MonitorOverlay : public ::testing::Test {
protected:
    void SetUp() override { VX_REQUIRE_THREE_MONITORS(); }

    MonitorOrderFixture orderFile;
    VistaplxApi api;

    RECT MonitorRect(I32 number) {
        I32 l = 0, t = 0, w = 0, h = 0;
        api.GetMonitorInfo(number, &l, &t, &w, &h);
        return RECT{l, t, l + w, t + h};
    }
};

bool SameRect(const RECT& a, const RECT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(MonitorOverlay, CoversEveryMonitorWithABorderlessTopmostToolWindow) {
    std::vector<OverlayWindow> seen;
    TimedActions actions;
    actions.At(700, [&] { seen = OverlayWindows(); });
    api.ShowMonitorNumbers(1);

    ASSERT_EQ(seen.size(), 3u);
    for (I32 n = 1; n <= 3; ++n) {
        const OverlayWindow& w = seen[n - 1];
        EXPECT_EQ(w.caption, L"Monitor " + std::to_wstring(n));
        EXPECT_TRUE(SameRect(w.rect, MonitorRect(n))) << "monitor " << n;
        EXPECT_TRUE(w.visible);
        EXPECT_TRUE(w.style & WS_POPUP);
        EXPECT_FALSE(w.style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME | WS_SYSMENU));
        EXPECT_TRUE(w.exStyle & WS_EX_TOPMOST);
        EXPECT_TRUE(w.exStyle & WS_EX_TOOLWINDOW) << "no taskbar button";
        EXPECT_FALSE(w.exStyle & WS_EX_APPWINDOW);
        EXPECT_EQ(w.owner, nullptr);
    }
    EXPECT_TRUE(OverlayWindows().empty()) << "every window is destroyed before the call returns";
}

TEST_F(MonitorOverlay, EveryMonitorShowsItsNumberCentredOnTheButtonFace) {
    Screenshot shot;
    TimedActions actions;
    actions.At(900, [&] { shot = Screenshot::Take(); });
    api.ShowMonitorNumbers(2);
    ASSERT_FALSE(shot.pixels.empty()) << "the screen could not be read";

    const std::uint32_t face = ToPixel(::GetSysColor(COLOR_BTNFACE));
    const int threshold = (Luminance(face) + Luminance(ToPixel(::GetSysColor(COLOR_WINDOWTEXT)))) / 2;
    for (I32 n = 1; n <= 3; ++n) {
        const RECT r = MonitorRect(n);
        const int width = r.right - r.left, height = r.bottom - r.top;
        for (POINT corner : {POINT{r.left + 3, r.top + 3}, POINT{r.right - 4, r.top + 3}, POINT{r.left + 3, r.bottom - 4},
                             POINT{r.right - 4, r.bottom - 4}})
            EXPECT_EQ(shot.At(corner.x, corner.y), face) << "monitor " << n << " corner " << corner.x << "," << corner.y;

        // The ink on the screen against the ink of the number drawn as it should be.
        const std::vector<std::uint32_t> expected = ExpectedNumber(std::to_wstring(n), width, height);
        int both = 0, either = 0, expectedInk = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool want = Luminance(expected[static_cast<std::size_t>(y) * width + x]) < threshold;
                const bool got = Luminance(shot.At(r.left + x, r.top + y)) < threshold;
                expectedInk += want;
                both += want && got;
                either += want || got;
            }
        ASSERT_GT(expectedInk, 500) << "a digit 85 pixels high has ink";
        EXPECT_GT(static_cast<double>(both) / either, 0.9) << "monitor " << n << " shows its number " << n;
    }
}

TEST_F(MonitorOverlay, PrintingAWindowDrawsWhatItsPaintDraws) {
    // WM_PRINTCLIENT into a bitmap of the button face, as PrintWindow and AnimateWindow ask.
    std::vector<std::uint32_t> printed;
    RECT r{};
    TimedActions actions;
    actions.At(700, [&] {
        const std::vector<OverlayWindow> seen = OverlayWindows();
        if (seen.size() != 3) return;
        r = MonitorRect(2);
        printed = Screenshot::Capture(
            [&](HDC dc) {
                RECT all{0, 0, r.right - r.left, r.bottom - r.top};
                ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_BTNFACE));
                ::SendMessageW(seen[1].wnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
            },
            r.right - r.left, r.bottom - r.top);
    });
    api.ShowMonitorNumbers(1);
    ASSERT_FALSE(printed.empty()) << "the overlay of monitor 2 was not found";

    const int width = r.right - r.left, height = r.bottom - r.top;
    const int threshold = (Luminance(ToPixel(::GetSysColor(COLOR_BTNFACE))) +
                           Luminance(ToPixel(::GetSysColor(COLOR_WINDOWTEXT)))) / 2;
    const std::vector<std::uint32_t> expected = ExpectedNumber(L"2", width, height);
    int both = 0, either = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const bool want = Luminance(expected[i]) < threshold;
        const bool got = Luminance(printed[i]) < threshold;
        both += want && got;
        either += want || got;
    }
    ASSERT_GT(either, 500) << "a digit 85 pixels high has ink";
    EXPECT_GT(static_cast<double>(both) / either, 0.9) << "the printed window shows the number 2";
}

TEST_F(MonitorOverlay, WaitsTenTicksASecondAndKeepsTheWindowsMeanwhile) {
    std::size_t late = 0;
    TimedActions actions;
    actions.At(1500, [&] { late = OverlayWindows().size(); });
    const ULONGLONG start = ::GetTickCount64();
    api.ShowMonitorNumbers(2);
    EXPECT_GE(::GetTickCount64() - start, 1900u) << "20 sleeps of 100 ms";
    EXPECT_EQ(late, 3u);
}

TEST_F(MonitorOverlay, ZeroSecondsShowsAndRemovesTheWindowsAtOnce) {
    api.ShowMonitorNumbers(0);
    api.ShowMonitorNumbers(-3);
    EXPECT_TRUE(OverlayWindows().empty());
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    EXPECT_FALSE(::GetClassInfoExW(::GetModuleHandleW(L"Vistaplx.dll"), L"TMonitorNumForm", &wc))
        << "the window class goes with the windows";
}

TEST_F(MonitorOverlay, ACallFromInsideTheWaitLeavesTheOuterOverlayStanding) {
    std::size_t inner = 0, afterInner = 0;
    TimedActions actions;
    actions.At(500, [&] {
        TimedActions innerActions;
        innerActions.At(300, [&] { inner = OverlayWindows().size(); });
        api.ShowMonitorNumbers(1);
        afterInner = OverlayWindows().size();
    });
    api.ShowMonitorNumbers(3);
    EXPECT_EQ(inner, 6u);
    EXPECT_EQ(afterInner, 3u);
    EXPECT_TRUE(OverlayWindows().empty());
}

TEST_F(MonitorOverlay, UsesTheNumbersAndRectanglesOfTheOrderFile) {
    orderFile.Write("[Configuration]\nMonitorCount=2\n[Monitor1]\nMonitorNum=5\nLeft=100\nTop=50\nWidth=300\nHeight=200\n");
    std::vector<OverlayWindow> seen;
    TimedActions actions;
    actions.At(500, [&] { seen = OverlayWindows(); });
    api.ShowMonitorNumbers(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, L"Monitor 1") << "the position in the table, not MonitorNum";
    EXPECT_TRUE(SameRect(seen[0].rect, (RECT{100, 50, 400, 250})));
    EXPECT_EQ(seen[1].caption, L"Monitor 2");
    EXPECT_EQ(seen[1].rect.right - seen[1].rect.left, 0) << "an entry of zero size gives a window of zero size";
    EXPECT_EQ(seen[1].rect.bottom - seen[1].rect.top, 0);
}

}  // namespace
