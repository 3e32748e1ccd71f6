#include "addin/dialogs/win/MonitorMapControl.h"

#include "common/WinText.h"
#include "common/WindowRouting.h"

#include <algorithm>
#include <array>

namespace vx::addin::dialogs {

namespace {

constexpr wchar_t kClassName[] = L"VistaplexMonitorMap";
constexpr COLORREF kEdge = RGB(96, 96, 96);
constexpr COLORREF kSelectedEdge = RGB(0, 0, 0);
constexpr COLORREF kText = RGB(0, 0, 0);

struct Inset {
    RECT operator()(const MapRect& r, int by) const { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }
};

}  // namespace

COLORREF MapLineColour(std::size_t line) noexcept {
    // Light enough for black text, far enough apart to tell lines apart.
    static constexpr std::array<COLORREF, 6> kColours{RGB(120, 170, 230), RGB(250, 180, 90),  RGB(150, 210, 120),
                                                      RGB(190, 150, 220), RGB(110, 210, 210), RGB(230, 200, 110)};
    return kColours[line % kColours.size()];
}

UniqueWindowClass& MonitorMapControl::Class() {
    static UniqueWindowClass registered(WindowClassOf(kClassName, RoutedWindowProc<MonitorMapControl>));
    return registered;
}

MonitorMapControl::MonitorMapControl(HWND parent, int id, std::vector<MonitorBounds> monitors, Choose choose)
    : monitors_(std::move(monitors)), choose_(std::move(choose)) {
    Class();
    window_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0,
                                parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), this);
}

void MonitorMapControl::Show(MapContent content) {
    content_ = std::move(content);
    if (content_.selectedLine)
        for (std::size_t i = 0; i < content_.linesOnMonitors.size(); ++i) {
            const auto& lines = content_.linesOnMonitors[i];
            if (std::find(lines.begin(), lines.end(), *content_.selectedLine) != lines.end()) {
                cursor_ = i;
                break;
            }
        }
    if (!cursor_ && !monitors_.empty()) cursor_ = 0;
    ::InvalidateRect(window_, nullptr, TRUE);
    Announce();
}

MonitorMapGeometry MonitorMapControl::Geometry() const {
    RECT client{};
    ::GetClientRect(window_, &client);
    return MonitorMapGeometry(monitors_, client.right, client.bottom, Scaled(kMargin));
}

int MonitorMapControl::Scaled(int pixels) const {
    UniqueWindowDc dc(window_);
    return std::max(1, ::MulDiv(pixels, ::GetDeviceCaps(dc.get(), LOGPIXELSX), 96));
}

void MonitorMapControl::MoveCursor(std::size_t index) {
    if (index >= monitors_.size() || cursor_ == index) return;
    cursor_ = index;
    ::InvalidateRect(window_, nullptr, TRUE);
    Announce();
}

void MonitorMapControl::Announce() {
    std::u16string name;
    if (cursor_ && *cursor_ < content_.descriptions.size()) name = content_.descriptions[*cursor_];
    ::SetWindowTextW(window_, AsWide(name));
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
}

void MonitorMapControl::OnKey(WPARAM key) {
    if (!cursor_) return;
    std::optional<MapDirection> direction;
    switch (key) {
        case VK_LEFT: direction = MapDirection::Left; break;
        case VK_RIGHT: direction = MapDirection::Right; break;
        case VK_UP: direction = MapDirection::Up; break;
        case VK_DOWN: direction = MapDirection::Down; break;
        case VK_SPACE:
            if (choose_) choose_(*cursor_);
            return;
        default: return;
    }
    if (const auto next = NeighbourOf(monitors_, *cursor_, *direction)) MoveCursor(*next);
    else ::MessageBeep(MB_OK);  // the edge of the arrangement
}

void MonitorMapControl::PaintMonitor(HDC dc, const MonitorMapGeometry& geometry, std::size_t index) const {
    static const std::vector<std::size_t> kNone;
    const auto& lines = index < content_.linesOnMonitors.size() ? content_.linesOnMonitors[index] : kNone;
    const bool inWall = std::find(content_.wall.begin(), content_.wall.end(), index) != content_.wall.end();
    COLORREF fill = kMapFreeMonitor;
    if (lines.size() > 1) fill = kMapSharedMonitor;
    else if (lines.size() == 1) fill = MapLineColour(lines.front());
    else if (inWall) fill = MapLineColour(0);
    const bool selected = content_.selectedLine && std::find(lines.begin(), lines.end(), *content_.selectedLine) != lines.end();

    // A gap between monitors that touch, then the edge, heavier for the selected line's monitors.
    const RECT outer = Inset{}(geometry.RectOf(index), Scaled(1));
    UniqueHbrush fillBrush(::CreateSolidBrush(fill));
    UniqueGdiObject edgePen(::CreatePen(PS_INSIDEFRAME, selected ? Scaled(3) : Scaled(1), selected ? kSelectedEdge : kEdge));
    {
        const SelectedObject brush(dc, fillBrush.get());
        const SelectedObject pen(dc, edgePen.get());
        ::Rectangle(dc, outer.left, outer.top, outer.right, outer.bottom);
    }
    if (lines.size() > 1) {  // the problem: hatched, so it shows without colour too
        UniqueHbrush hatch(::CreateHatchBrush(HS_BDIAGONAL, RGB(255, 255, 255)));
        const int oldMode = ::SetBkMode(dc, TRANSPARENT);
        RECT inner = outer;
        ::InflateRect(&inner, -Scaled(3), -Scaled(3));
        ::FillRect(dc, &inner, hatch.get());
        ::SetBkMode(dc, oldMode);
    }

    // The number, the size and the lines' names; where they do not fit, the size gives way first.
    const MonitorBounds& m = monitors_[index];
    std::wstring names;
    for (std::size_t line : lines)
        if (line < content_.lineLabels.size()) names += L"\n" + std::wstring(AsWide(content_.lineLabels[line]));
    RECT box = outer;
    ::InflateRect(&box, -Scaled(4), -Scaled(4));
    auto measure = [&](const std::wstring& candidate) {
        RECT measured = box;
        ::DrawTextW(dc, candidate.c_str(), -1, &measured, DT_CENTER | DT_NOPREFIX | DT_WORDBREAK | DT_CALCRECT);
        return measured.bottom - measured.top;
    };
    std::wstring text = std::to_wstring(m.number) + L"\n" + std::to_wstring(m.rect.width) + L" x " + std::to_wstring(m.rect.height) + names;
    if (!names.empty() && measure(text) > box.bottom - box.top) text = std::to_wstring(m.number) + names;
    const int spare = (box.bottom - box.top) - measure(text);
    if (spare > 0) box.top += spare / 2;
    ::DrawTextW(dc, text.c_str(), -1, &box, DT_CENTER | DT_NOPREFIX | DT_WORDBREAK);

    if (cursor_ == index && ::GetFocus() == window_) {
        RECT focus = outer;
        ::InflateRect(&focus, -Scaled(selected ? 5 : 3), -Scaled(selected ? 5 : 3));
        ::DrawFocusRect(dc, &focus);
    }
}

void MonitorMapControl::Paint(HDC dc) const {
    RECT client{};
    ::GetClientRect(window_, &client);
    UniqueHbrush background(::CreateSolidBrush(kMapBackground));
    ::FillRect(dc, &client, background.get());
    const MonitorMapGeometry geometry = Geometry();
    const SelectedObject font(dc, reinterpret_cast<HFONT>(::SendMessageW(::GetParent(window_), WM_GETFONT, 0, 0)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kText);
    for (std::size_t i = 0; i < geometry.size(); ++i) PaintMonitor(dc, geometry, i);
    if (content_.wall.empty()) return;
    // The wall's block: one frame around every monitor it covers, its size written on top.
    const MapRect block = geometry.BoundsOf(content_.wall);
    UniqueGdiObject pen(::CreatePen(PS_DOT, 1, kSelectedEdge));
    const SelectedObject selectedPen(dc, pen.get());
    const SelectedObject noFill(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, block.left, block.top, block.right, block.bottom);
    RECT label{block.left, block.top + Scaled(2), block.right, block.bottom};
    ::SetBkMode(dc, OPAQUE);
    ::SetBkColor(dc, kMapBackground);
    ::DrawTextW(dc, AsWide(content_.wallLabel), -1, &label, DT_CENTER | DT_NOPREFIX | DT_SINGLELINE);
}

LRESULT MonitorMapControl::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            window_ = window;
            break;
        case WM_PAINT: {
            PaintDc paint(window);
            Paint(paint.get());
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // the paint covers the whole client area
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            ::InvalidateRect(window, nullptr, TRUE);
            break;
        case WM_KEYDOWN:
            OnKey(wParam);
            return 0;
        case WM_LBUTTONDOWN: {
            ::SetFocus(window);
            const auto hit = Geometry().HitTest(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            if (!hit) return 0;
            MoveCursor(*hit);
            if (choose_) choose_(*hit);
            return 0;
        }
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vx::addin::dialogs
