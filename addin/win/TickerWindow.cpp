#include "addin/win/TickerWindow.h"

#include "common/WinText.h"
#include "common/WindowRouting.h"

#include <algorithm>
#include <stdexcept>

namespace vx::addin {
namespace {

constexpr UINT_PTR kScrollTimer = 1;
constexpr UINT kFrameMs = 15;
constexpr std::int32_t kPixelsPerSecond = 120;

}  // namespace

UniqueWindowClass RegisterTickerClass() {
    return UniqueWindowClass(WindowClassOf(kTickerClassName, RoutedWindowProc<TickerWindow>));
}

TickerWindow::TickerWindow(const wchar_t* windowClass, TickerLayout layout, const ScreenRect& monitor)
    : layout_(std::move(layout)) {
    const std::int32_t height = TickerBandHeight(monitor.height);
    font_.reset(::CreateFontW(-TickerFontPixels(layout_.fontSize, height), 0, 0, 0, layout_.bold ? FW_BOLD : FW_NORMAL,
                              FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              ANTIALIASED_QUALITY, DEFAULT_PITCH, AsWide(layout_.fontName)));
    {
        UniqueWindowDc screen(nullptr);
        SelectedObject selected(screen.get(), font_.get());
        SIZE extent{};
        const std::wstring text = ToWide(layout_.text);
        ::GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &extent);
        textWidth_ = std::max<int>(extent.cx, 1);
    }
    started_ = ::GetTickCount64();
    wnd_.reset(::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, windowClass, L"Crawlmark", WS_POPUP,
                                 monitor.left, monitor.top + monitor.height - height, monitor.width, height, nullptr,
                                 nullptr, ThisModule(), this));
    if (!wnd_) throw std::runtime_error("the ticker window could not be created");
    ::SetTimer(wnd_.get(), kScrollTimer, kFrameMs, nullptr);
    ::ShowWindow(wnd_.get(), SW_SHOWNOACTIVATE);
}

void TickerWindow::Paint(HDC target) const {
    RECT client;
    ::GetClientRect(wnd_.get(), &client);
    const int width = std::max<LONG>(client.right, 1), height = std::max<LONG>(client.bottom, 1);
    UniqueMemoryDc memory(::CreateCompatibleDC(target));
    UniqueHbitmap bitmap(::CreateCompatibleBitmap(target, width, height));
    if (!memory || !bitmap) return;
    SelectedObject selectedBitmap(memory.get(), bitmap.get());
    UniqueHbrush background(::CreateSolidBrush(layout_.backgroundColour));
    ::FillRect(memory.get(), &client, background.get());
    SelectedObject selectedFont(memory.get(), font_.get());
    ::SetBkMode(memory.get(), TRANSPARENT);
    ::SetTextColor(memory.get(), layout_.textColour);
    const std::int32_t left = TickerTextLeft(static_cast<std::int64_t>(::GetTickCount64() - started_), kPixelsPerSecond,
                                             width, textWidth_);
    RECT area{left, 0, left + textWidth_ + 8, height};
    const std::wstring text = ToWide(layout_.text);
    ::DrawTextW(memory.get(), text.c_str(), static_cast<int>(text.size()), &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::BitBlt(target, 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);
}

LRESULT TickerWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kScrollTimer) ::InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;  // a click on the band leaves the show in front
        case WM_PAINT: {
            const PaintDc paint(window);
            Paint(paint.get());
            return 0;
        }
        case WM_PRINTCLIENT:
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace vx::addin
