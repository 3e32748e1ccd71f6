#include "standin/ShowWindows.h"

#include "common/WinText.h"
#include "common/WindowRouting.h"

#include <array>
#include <optional>

namespace vx::standin {
namespace {

constexpr wchar_t kScreenClass[] = L"screenClass";
constexpr wchar_t kMainClass[] = L"VistaplexStandInHost";
constexpr int kSlideColourCount = 10;

constexpr std::array<COLORREF, kSlideColourCount> kSlideColours = {
    RGB(0x1F, 0x4E, 0x79), RGB(0x2E, 0x7D, 0x32), RGB(0xB7, 0x1C, 0x1C), RGB(0x6A, 0x1B, 0x9A), RGB(0xE6, 0x51, 0x00),
    RGB(0x00, 0x69, 0x5C), RGB(0x28, 0x35, 0x93), RGB(0x4E, 0x34, 0x2E), RGB(0xAD, 0x14, 0x57), RGB(0x37, 0x47, 0x4F)};

UniqueHfont MakeFont(int height, bool bold) {
    return UniqueHfont(::CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                                     L"Arial"));
}

void FillWith(HDC dc, const RECT& area, COLORREF colour) {
    UniqueHbrush brush(::CreateSolidBrush(colour));
    ::FillRect(dc, &area, brush.get());
}

void DrawLine(HDC dc, const std::wstring& text, RECT area, int height, bool bold, COLORREF colour, UINT format) {
    UniqueHfont font = MakeFont(height, bold);
    SelectedObject selected(dc, font.get());
    ::SetTextColor(dc, colour);
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format | DT_SINGLELINE | DT_NOPREFIX);
}

std::wstring Number(long long value) { return std::to_wstring(value); }

// Paints into a memory bitmap first so that slide changes do not flicker; `target` is the
// window's paint DC (WM_PAINT) or the DC it is printed into (WM_PRINTCLIENT).
template <typename Painter>
void PaintBuffered(HWND wnd, HDC target, Painter&& paint) {
    RECT client;
    ::GetClientRect(wnd, &client);
    UniqueMemoryDc memory(::CreateCompatibleDC(target));
    UniqueHbitmap bitmap(::CreateCompatibleBitmap(target, std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)));
    if (memory && bitmap) {
        SelectedObject selected(memory.get(), bitmap.get());
        ::SetBkMode(memory.get(), TRANSPARENT);
        paint(memory.get(), client);
        ::BitBlt(target, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
    }
}

// WM_PAINT and WM_PRINTCLIENT through one painter; nullopt for any other message.
template <typename Painter>
std::optional<LRESULT> PaintMessage(HWND wnd, UINT message, WPARAM wParam, Painter&& paint) {
    if (message == WM_PAINT) {
        const PaintDc paintDc(wnd);
        PaintBuffered(wnd, paintDc.get(), paint);
        return 0;
    }
    if (message == WM_PRINTCLIENT) {
        PaintBuffered(wnd, reinterpret_cast<HDC>(wParam), paint);
        return 0;
    }
    return std::nullopt;
}

void PaintSlide(HDC dc, const RECT& client, const SlideShow& show) {
    const int height = std::max<int>(client.bottom, 1);
    const std::wstring slideText = L"Slide " + Number(show.slides.Slide()) + L" of " + Number(show.slides.SlideCount());
    RECT footer{client.left + 16, client.bottom - height / 12, client.right - 16, client.bottom};

    if (show.state == ViewState::Black || show.state == ViewState::White) {
        const bool black = show.state == ViewState::Black;
        FillWith(dc, client, black ? RGB(0, 0, 0) : RGB(255, 255, 255));
        // Faint enough to read as a blank screen, clear enough to tell in a screenshot.
        DrawLine(dc, black ? L"black screen" : L"white screen", client, std::max(14, height / 18), true,
                 black ? RGB(0x38, 0x38, 0x38) : RGB(0xD0, 0xD0, 0xD0), DT_CENTER | DT_VCENTER);
        DrawLine(dc, std::wstring(black ? L"black screen" : L"white screen") + L" \u00B7 " + slideText, footer,
                 std::max(12, height / 48), false, black ? RGB(0x50, 0x50, 0x50) : RGB(0xB0, 0xB0, 0xB0),
                 DT_LEFT | DT_VCENTER);
        return;
    }
    FillWith(dc, client, kSlideColours[static_cast<size_t>(show.slides.Slide() - 1) % kSlideColours.size()]);
    RECT title{client.left, client.top + height / 5, client.right, client.top + height / 2};
    DrawLine(dc, ToWide(show.title), title, std::max(16, height / 9), true, RGB(255, 255, 255), DT_CENTER | DT_BOTTOM);
    RECT slide{client.left, client.top + height / 2 + height / 40, client.right, client.top + height / 2 + height / 6};
    DrawLine(dc, slideText, slide, std::max(14, height / 14), false, RGB(255, 255, 255), DT_CENTER | DT_TOP);
    DrawLine(dc, ToWide(show.file), footer, std::max(12, height / 48), false, RGB(0xE0, 0xE0, 0xE0), DT_LEFT | DT_VCENTER);
    if (show.state == ViewState::Paused) {
        RECT band{client.left, client.top + height * 3 / 4, client.right, client.top + height * 3 / 4 + height / 8};
        FillWith(dc, band, RGB(0xFF, 0xD6, 0x00));
        DrawLine(dc, L"PAUSED", band, std::max(14, height / 12), true, RGB(0, 0, 0), DT_CENTER | DT_VCENTER);
    }
}

void PaintStatus(HDC dc, const RECT& client, const std::vector<std::wstring>& lines) {
    FillWith(dc, client, RGB(0xF3, 0xF3, 0xF3));
    int top = 10;
    bool first = true;
    for (const std::wstring& line : lines) {
        RECT area{12, top, client.right - 12, top + 24};
        DrawLine(dc, line, area, first ? 18 : 15, first, RGB(0x20, 0x20, 0x20), DT_LEFT | DT_TOP);
        top += first ? 30 : 22;
        first = false;
    }
}

}  // namespace

LRESULT SlideShow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
            ++counts.activate;
            break;
        case WM_SETFOCUS:
            ++counts.setFocus;
            break;
        case WM_KILLFOCUS:
            ++counts.killFocus;
            break;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                End();  // the presenter ends the show, as in the host
                return 0;
            }
            break;
        case WM_ERASEBKGND:
            return 1;
        default:
            if (auto painted = PaintMessage(window, message, wParam,
                                            [this](HDC dc, const RECT& client) { PaintSlide(dc, client, *this); }))
                return *painted;
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            ::ShowWindow(window, SW_HIDE);  // the host ends on Quit, not when its window closes
            return 0;
        case WM_ERASEBKGND:
            return 1;
        default:
            if (auto painted = PaintMessage(window, message, wParam,
                                            [this](HDC dc, const RECT& client) { PaintStatus(dc, client, lines_()); }))
                return *painted;
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

SlideShow::SlideShow(std::u16string file, std::u16string title, std::int32_t firstSlide, std::int32_t lastSlide,
                     std::function<void()> ended)
    : file(std::move(file)), title(std::move(title)), slides(firstSlide, lastSlide), ended_(std::move(ended)) {
    const std::wstring caption = L"Slide Show - " + ToWide(this->title);
    wnd_.reset(::CreateWindowExW(0, kScreenClass, caption.c_str(), WS_POPUP | WS_VISIBLE, 0, 0,
                                 ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                 ThisModule(), this));
    ::InvalidateRect(wnd_.get(), nullptr, FALSE);
}

void SlideShow::Redraw() const { ::InvalidateRect(wnd_.get(), nullptr, FALSE); }

void SlideShow::End() {
    if (Done()) return;
    state = ViewState::Done;
    wnd_.reset();
    if (ended_) ended_();
}

HostWindowClasses::HostWindowClasses()
    : screen_(WindowClassOf(kScreenClass, RoutedWindowProc<SlideShow>)),
      main_(WindowClassOf(kMainClass, RoutedWindowProc<MainWindow>)) {}

MainWindow::MainWindow(std::function<std::vector<std::wstring>()> lines) : lines_(std::move(lines)) {
    wnd_.reset(::CreateWindowExW(0, kMainClass, L"PowerPoint stand-in", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 40, 40, 560,
                                 320, nullptr, nullptr, ThisModule(), this));
}

void MainWindow::SetVisible(bool visible) {
    ::ShowWindow(wnd_.get(), visible ? SW_SHOWNOACTIVATE : SW_HIDE);
    Redraw();
}

bool MainWindow::Visible() const { return ::IsWindowVisible(wnd_.get()) != FALSE; }

void MainWindow::Redraw() const { ::InvalidateRect(wnd_.get(), nullptr, FALSE); }

}  // namespace vx::standin
