#pragma once
// The ticker: a topmost band along the bottom of a monitor whose text scrolls from right to
// left, painted into a memory bitmap first so that it moves without flicker. Its look comes
// from a TickerLayout; it lives until the object is destroyed.
#include "addin/core/TickerLayout.h"
#include "common/Raii.h"
#include "common/ScreenRect.h"

namespace vx::addin {

class TickerWindow {
public:
    TickerWindow(const wchar_t* windowClass, TickerLayout layout, const ScreenRect& monitor);
    TickerWindow(const TickerWindow&) = delete;
    TickerWindow& operator=(const TickerWindow&) = delete;

    HWND window() const noexcept { return wnd_.get(); }
    const TickerLayout& layout() const noexcept { return layout_; }

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void Paint(HDC target) const;
    TickerLayout layout_;
    UniqueHfont font_;
    int textWidth_ = 1;
    ULONGLONG started_ = 0;
    UniqueHwnd wnd_;  // destroyed first, while the rest still exists
};

// Registers the ticker's window class in this module for the lifetime of the object.
UniqueWindowClass RegisterTickerClass();
inline constexpr wchar_t kTickerClassName[] = L"VistaplexTicker";

}  // namespace vx::addin
