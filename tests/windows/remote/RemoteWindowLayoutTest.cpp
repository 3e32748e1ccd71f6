// The window's layout as the real program makes it: at 96 DPI it fits a 1024 x 768 screen with its
// taskbar, no two of its controls lie over each other (hidden ones included, as each can show),
// every control lies inside the window, and no text is cut off.
#include "RemoteFixture.h"

#include "support/KeyboardDriver.h"

#include <string>
#include <vector>

namespace vx::test {
namespace {

// The controls of the window, named for a failure's message by id and text.
struct Control {
    HWND handle;
    std::wstring name;
    RECT bounds;  // in the window's client coordinates
};

std::vector<Control> ControlsOf(HWND window) {
    std::vector<Control> controls;
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT bounds{};
        ::GetWindowRect(child, &bounds);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bounds), 2);
        controls.push_back({child, std::to_wstring(::GetDlgCtrlID(child)) + L" \"" + support::TextOf(child) + L"\"", bounds});
    }
    return controls;
}

class RemoteWindowLayout : public RemoteTest {};

TEST_F(RemoteWindowLayout, FitsA1024By768ScreenWithItsTaskbarAt96Dpi) {
    const UniqueWindowDc screen(nullptr);
    ASSERT_EQ(::GetDeviceCaps(screen.get(), LOGPIXELSY), 96) << "the test runs at 96 DPI";
    StartRemote();
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    RECT bounds{};
    ASSERT_TRUE(::GetWindowRect(window, &bounds));
    // 768 less the tallest taskbar of the systems at 96 DPI (48 pixels).
    EXPECT_LE(bounds.right - bounds.left, 1024);
    EXPECT_LE(bounds.bottom - bounds.top, 768 - 48);
}

TEST_F(RemoteWindowLayout, PlacesEveryControlInsideTheWindowAndNoneOverAnother) {
    StartRemote();
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    RECT client{};
    ::GetClientRect(window, &client);
    const std::vector<Control> controls = ControlsOf(window);
    ASSERT_GE(controls.size(), 30u);
    std::vector<std::wstring> outside, overlapping;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        RECT within{};
        if (!::IntersectRect(&within, &controls[i].bounds, &client) || !::EqualRect(&within, &controls[i].bounds))
            outside.push_back(controls[i].name);
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            RECT common{};
            if (::IntersectRect(&common, &controls[i].bounds, &controls[j].bounds))
                overlapping.push_back(controls[i].name + L" / " + controls[j].name);
        }
    }
    EXPECT_EQ(outside, std::vector<std::wstring>{});
    EXPECT_EQ(overlapping, std::vector<std::wstring>{});
    EXPECT_EQ(support::TextsCutOff(window), std::vector<std::wstring>{});
}

}  // namespace
}  // namespace vx::test
