#include "library/presenter/PresenterWindows.h"

#include "common/Raii.h"
#include "common/WinText.h"

namespace vx::presenter {

const wchar_t* ModuleWindowClass::Name() {
    if (!registered_) registered_ = UniqueWindowClass(WindowClassOf(name_, procedure_, background_));
    return name_;
}

UniqueHwnd CreateFormWindow(const wchar_t* className, const std::u16string& caption, int clientWidth,
                            int clientHeight, void* form) {
    RECT outer{0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectEx(&outer, FormStyle, FALSE, FormExStyle);
    return UniqueHwnd(::CreateWindowExW(FormExStyle, className, AsWide(caption), FormStyle, CW_USEDEFAULT,
                                        CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                        nullptr, ThisModule(), form));
}

void SetFormBounds(HWND form, int left, int top, int width, int height) {
    ::SetWindowPos(form, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ControlWindows::Create(HWND form, const FormModel& model, const std::vector<ControlLayout>& layout,
                            const std::vector<ChildWindowClass>& classes) {
    windows_.assign(layout.size(), nullptr);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const ControlLayout& row = layout[i];
        const ChildWindowClass& kind = classes[i];
        if (!kind.className) continue;
        const Control* control = model.find(row.name);
        HWND parent = control->parent->kind == ControlKind::Form ? form : windows_[control->parent->layoutIndex];
        windows_[i] = ::CreateWindowExW(kind.exStyle, kind.className, AsWide(row.caption),
                                        WS_CHILD | WS_VISIBLE | kind.style, row.left, row.top, row.width,
                                        kind.windowHeight ? kind.windowHeight : row.height,
                                        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdOf(*control))),
                                        ThisModule(), kind.creationParameter);
    }
}

HWND ControlWindows::Window(const FormModel& model, const std::u16string& name) const {
    const Control* control = model.find(name);
    return control ? windows_[control->layoutIndex] : nullptr;
}

void ControlWindows::ShowCaptions(HWND form, const FormModel& model) const {
    ::SetWindowTextW(form, AsWide(model.form().caption));
    auto show = [&](auto&& self, const Control& parent) -> void {
        for (const Control* child : parent.children) {
            HWND window = windows_[child->layoutIndex];
            // A labeled edit's caption belongs to its attached label, which this layer has no window for.
            if (window && TakesCaption(child->kind) && child->kind != ControlKind::LabeledEdit)
                ::SetWindowTextW(window, AsWide(child->caption));
            self(self, *child);
        }
    };
    show(show, model.form());
}

void ControlWindows::SetFont(HFONT font, const FormModel& model, const std::u16string& parentName) const {
    const Control* parent = model.find(parentName);
    if (!parent) return;
    if (HWND window = windows_[parent->layoutIndex]) ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const Control* child : parent->children)
        if (HWND window = windows_[child->layoutIndex]) ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

namespace {

// A panel shows its caption centred, as a panel does; the controls on it cover what they cover.
void PaintPanelCaption(HWND panel, HFONT font, HDC dc) {
    const int length = ::GetWindowTextLengthW(panel);
    if (!dc || length <= 0) return;
    std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(::GetWindowTextW(panel, caption.data(), length + 1)));
    RECT client{};
    ::GetClientRect(panel, &client);
    const SelectedObject selected(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &client,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

LRESULT Panel::HandleMessage(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFONT:
            font_ = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam)) ::InvalidateRect(panel, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        case WM_SETTEXT: {
            const LRESULT result = ::DefWindowProcW(panel, message, wParam, lParam);
            ::InvalidateRect(panel, nullptr, TRUE);
            return result;
        }
        case WM_PAINT: {
            const PaintDc dc(panel);
            PaintPanelCaption(panel, font_, dc.get());
            return 0;
        }
        case WM_PRINTCLIENT:
            PaintPanelCaption(panel, font_, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_COMMAND:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
            return ::SendMessageW(::GetParent(panel), message, wParam, lParam);
        case WM_CTLCOLORSTATIC:
            // Labels on the panel show the panel's background.
            ::SetBkColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        default:
            return ::DefWindowProcW(panel, message, wParam, lParam);
    }
}

}  // namespace vx::presenter
