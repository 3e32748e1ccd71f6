#include "standin/ShowWindows.h"

#include "common/HostAutomation.h"
#include "common/WinText.h"
#include "common/WindowRouting.h"

#include <array>
#include <optional>

namespace vx::standin {
namespace {

constexpr wchar_t kScreenClass[] = L"screenClass";
constexpr wchar_t kTickerClass[] = L"VistaplexStandInTicker";
constexpr wchar_t kMainClass[] = L"VistaplexStandInHost";
constexpr UINT_PTR kScrollTimer = 1;
constexpr int kSlideCount = 10;

constexpr std::array<COLORREF, kSlideCount> kSlideColours = {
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

void PaintSlide(HDC dc, const RECT& client, const SlideShowWindow& window) {
    const SlideShow& show = *window.show;
    const int height = std::max<int>(client.bottom, 1);
    const std::wstring rowText = L"Row " + Number(show.row) + L" \u00B7 monitor " + Number(window.monitor);
    const std::wstring slideText = L"Slide " + Number(show.slides.Slide()) + L" of " + Number(show.slides.SlideCount());
    RECT footer{client.left + 16, client.bottom - height / 12, client.right - 16, client.bottom};

    if (show.mode == ShowMode::Black || show.mode == ShowMode::White) {
        const bool black = show.mode == ShowMode::Black;
        FillWith(dc, client, black ? RGB(0, 0, 0) : RGB(255, 255, 255));
        // Faint enough to read as a blank screen, clear enough to tell in a screenshot.
        DrawLine(dc, black ? L"black screen" : L"white screen", client, std::max(14, height / 18), true,
                 black ? RGB(0x38, 0x38, 0x38) : RGB(0xD0, 0xD0, 0xD0), DT_CENTER | DT_VCENTER);
        DrawLine(dc, rowText + L" \u00B7 " + (black ? L"black screen" : L"white screen") + L" \u00B7 " + slideText, footer,
                 std::max(12, height / 48), false, black ? RGB(0x50, 0x50, 0x50) : RGB(0xB0, 0xB0, 0xB0),
                 DT_LEFT | DT_VCENTER);
        return;
    }
    FillWith(dc, client, kSlideColours[static_cast<size_t>(show.slides.Slide() - 1) % kSlideColours.size()]);
    RECT title{client.left, client.top + height / 5, client.right, client.top + height / 2};
    DrawLine(dc, ToWide(show.title), title, std::max(16, height / 9), true, RGB(255, 255, 255), DT_CENTER | DT_BOTTOM);
    RECT slide{client.left, client.top + height / 2 + height / 40, client.right, client.top + height / 2 + height / 6};
    DrawLine(dc, slideText, slide, std::max(14, height / 14), false, RGB(255, 255, 255), DT_CENTER | DT_TOP);
    DrawLine(dc, rowText + L" \u00B7 " + ToWide(show.file), footer, std::max(12, height / 48), false,
             RGB(0xE0, 0xE0, 0xE0), DT_LEFT | DT_VCENTER);
    if (show.mode == ShowMode::Paused) {
        RECT band{client.left, client.top + height * 3 / 4, client.right, client.top + height * 3 / 4 + height / 8};
        FillWith(dc, band, RGB(0xFF, 0xD6, 0x00));
        DrawLine(dc, L"PAUSED", band, std::max(14, height / 12), true, RGB(0, 0, 0), DT_CENTER | DT_VCENTER);
    }
}

void PaintTicker(HDC dc, const RECT& client, const Ticker& ticker) {
    FillWith(dc, client, RGB(0x0D, 0x1B, 0x2A));
    const int height = std::max<int>(client.bottom, 1);
    UniqueHfont font = MakeFont(height * 3 / 5, true);
    SelectedObject selected(dc, font.get());
    ::SetTextColor(dc, RGB(0xFF, 0xD6, 0x00));
    const std::wstring text = ToWide(ticker.text);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    const int period = std::max<int>(extent.cx, 1) + client.right;
    const int x = client.right - ticker.offset % period;
    RECT area{x, 0, x + extent.cx + 8, client.bottom};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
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

LRESULT SlideShowWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
        case WM_ERASEBKGND:
            return 1;
        default:
            if (show) {
                if (auto painted = PaintMessage(window, message, wParam,
                                                [this](HDC dc, const RECT& client) { PaintSlide(dc, client, *this); }))
                    return *painted;
            }
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Ticker::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kScrollTimer) {
                offset += 4;
                ::InvalidateRect(window, nullptr, FALSE);
            }
            return 0;
        case WM_ERASEBKGND:
            return 1;
        default:
            if (auto painted = PaintMessage(window, message, wParam,
                                            [this](HDC dc, const RECT& client) { PaintTicker(dc, client, *this); }))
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

HRESULT SlideShowWindowObject::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == host::kSlideShowWindowIid) {
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG SlideShowWindowObject::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT SlideShowWindowObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT SlideShowWindowObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
}

constexpr DISPID kHwndDispid = 2013;

HRESULT SlideShowWindowObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids || count != 1) return E_INVALIDARG;
    if (::_wcsicmp(names[0], L"HWND") != 0) {
        ids[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    ids[0] = kHwndDispid;
    return S_OK;
}

HRESULT SlideShowWindowObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                      UINT*) {
    if (id != kHwndDispid || !(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
    LONG wnd = 0;
    const HRESULT hr = get_HWND(&wnd);
    if (SUCCEEDED(hr) && result) {
        ::VariantInit(result);
        result->vt = VT_I4;
        result->lVal = wnd;
    }
    return hr;
}

HRESULT SlideShowWindowObject::get_HWND(LONG* wnd) {
    if (!wnd) return E_POINTER;
    // Window handles carry 32 significant bits; the reader sign-extends them.
    *wnd = static_cast<LONG>(reinterpret_cast<LONG_PTR>(wnd_));
    return S_OK;
}

SlideShow::SlideShow(ShowKind kind, std::u16string file, std::int32_t row)
    : kind(kind), file(std::move(file)), title(PresentationTitle(this->file)), row(row), slides(kSlideCount) {}

SlideShowWindow& SlideShow::AddWindow(std::int32_t monitor) {
    auto window = std::make_unique<SlideShowWindow>();
    window->show = this;
    window->monitor = monitor;
    const std::wstring caption = L"Slide Show - " + ToWide(title);
    HWND wnd = ::CreateWindowExW(0, kScreenClass, caption.c_str(), WS_POPUP | WS_VISIBLE, 0, 0,
                                 ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                 ThisModule(), window.get());
    window->wnd.reset(wnd);
    window->object = ComPtr<SlideShowWindowObject>(new SlideShowWindowObject(wnd));
    ::InvalidateRect(wnd, nullptr, FALSE);
    windows.push_back(std::move(window));
    return *windows.back();
}

void SlideShow::Redraw() const {
    for (const auto& window : windows) ::InvalidateRect(window->wnd.get(), nullptr, FALSE);
}

Ticker::Ticker(std::u16string file, std::u16string text, const RECT& monitor) : file(std::move(file)), text(std::move(text)) {
    const int height = std::max<int>(48, (monitor.bottom - monitor.top) / 10);
    HWND band = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kTickerClass, L"Crawlmark", WS_POPUP, monitor.left,
                                  monitor.bottom - height, monitor.right - monitor.left, height, nullptr, nullptr,
                                  ThisModule(), this);
    wnd.reset(band);
    ::SetTimer(band, kScrollTimer, 40, nullptr);
    ::ShowWindow(band, SW_SHOWNOACTIVATE);
}

HostWindowClasses::HostWindowClasses()
    : screen_(WindowClassOf(kScreenClass, RoutedWindowProc<SlideShowWindow>)),
      ticker_(WindowClassOf(kTickerClass, RoutedWindowProc<Ticker>)),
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
