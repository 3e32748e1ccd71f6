// The monitor-number overlay: for a given time, every monitor of the monitor table is covered by
// a borderless, topmost window showing the monitor's number in large digits.
#include "library/VistaplxExports.h"
#include "common/Raii.h"
#include "common/WindowRouting.h"
#include "library/WindowQueries.h"
#include "library/monitors/MonitorTable.h"

#include <memory>
#include <string>
#include <vector>

namespace vx::monitors {
namespace {

constexpr wchar_t MonitorNumFormClass[] = L"TMonitorNumForm";
constexpr int DigitHeightAt96Dpi = 85;  // character height of the number, in pixels at 96 DPI

// One overlay window: the number centred in bold Arial on the button face.
class TMonitorNumForm {
public:
    TMonitorNumForm() {
        window_.reset(::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, MonitorNumFormClass, L"Monitor Number", WS_POPUP,
                                        0, 0, 653, 550, nullptr, nullptr, ThisModule(), this));
        if (window_) font_ = DigitFont(window_.get());
    }
    TMonitorNumForm(const TMonitorNumForm&) = delete;
    TMonitorNumForm& operator=(const TMonitorNumForm&) = delete;

    void Initialize(std::int32_t monitorNum, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
        number_ = std::to_wstring(monitorNum);
        if (!window_) return;
        ::SetWindowTextW(window_.get(), (L"Monitor " + number_).c_str());
        ::MoveWindow(window_.get(), left, top, width, height, TRUE);
        ::InvalidateRect(window_.get(), nullptr, TRUE);
    }

    // Visible, in front and active.
    void Show() {
        if (window_) ::ShowWindow(window_.get(), SW_SHOW);
    }

    static WNDCLASSEXW WindowClass() {
        return WindowClassOf(MonitorNumFormClass, RoutedWindowProc<TMonitorNumForm>,
                             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    }

    LRESULT HandleMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_PAINT: {
                const PaintDc paint(wnd);
                Paint(wnd, paint.get());
                return 0;
            }
            case WM_PRINTCLIENT:
                Paint(wnd, reinterpret_cast<HDC>(wParam));
                return 0;
            case WM_CLOSE:
                ::ShowWindow(wnd, SW_HIDE);  // the overlay ends when the call ends
                return 0;
            case WM_NCDESTROY:
                window_.release();  // the window went away on its own: nothing is left to destroy
                break;
            default:
                break;
        }
        return ::DefWindowProcW(wnd, message, wParam, lParam);
    }

private:
    // Bold Arial, 85 pixels high at 96 DPI, at the resolution of the window's display.
    static UniqueHfont DigitFont(HWND wnd) {
        const UniqueWindowDc dc(wnd);
        LOGFONTW lf{};
        lf.lfHeight = -::MulDiv(DigitHeightAt96Dpi, ::GetDeviceCaps(dc.get(), LOGPIXELSY), 96);
        lf.lfWeight = FW_BOLD;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfQuality = ANTIALIASED_QUALITY;
        wcscpy_s(lf.lfFaceName, L"Arial");
        return UniqueHfont(::CreateFontIndirectW(&lf));
    }

    // The number centred in the client area.
    void Paint(HWND wnd, HDC dc) const {
        RECT client;
        ::GetClientRect(wnd, &client);
        {
            SelectedObject selected(dc, font_.get());
            ::SetBkMode(dc, TRANSPARENT);
            ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
            ::DrawTextW(dc, number_.c_str(), static_cast<int>(number_.size()), &client,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }

    std::wstring number_ = L"1";
    UniqueHfont font_;
    UniqueHwnd window_;  // declared last: destroyed before the font it paints with
};

// The overlay windows of one call, destroyed in the order they were created however the call ends.
class OverlayList {
public:
    OverlayList() = default;
    OverlayList(const OverlayList&) = delete;
    OverlayList& operator=(const OverlayList&) = delete;
    ~OverlayList() {
        for (auto& form : forms_) form.reset();
    }
    TMonitorNumForm& Add() { return *forms_.emplace_back(std::make_unique<TMonitorNumForm>()); }

private:
    std::vector<std::unique_ptr<TMonitorNumForm>> forms_;
};

void ShowMonitorNumbersFor(std::int32_t seconds) {
    // A call made while another one waits finds the class already registered and leaves it to
    // that call to unregister.
    UniqueWindowClass windowClass(TMonitorNumForm::WindowClass());
    OverlayList overlays;
    const std::int32_t count = MonitorCount();
    for (std::int32_t n = 1; n <= count; ++n) {
        TMonitorNumForm& form = overlays.Add();
        const std::optional<MonitorEntry> bounds = MonitorAt(n);
        if (bounds) form.Initialize(n, bounds->Left, bounds->Top, bounds->Width, bounds->Height);
        form.Show();
    }
    // Ten ticks a second, counted in 64 bits so that no large number of seconds wraps around.
    const std::int64_t ticks = static_cast<std::int64_t>(seconds) * 10;
    for (std::int64_t tick = 1; tick <= ticks; ++tick) {
        ::Sleep(100);
        DispatchPendingMessages();
    }
}

}  // namespace
}  // namespace vx::monitors

using namespace vx;

void vx::body::ShowMonitorNumbers(std::int32_t seconds) {
    monitors::ShowMonitorNumbersFor(seconds);
}
