#include "library/presenter/PresenterWindows.h"

#include "common/WinText.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace vx::presenter {

HINSTANCE ThisModule() noexcept { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

const wchar_t* ModuleWindowClass::Name() {
    if (!registered_) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = procedure_;
        wc.hInstance = ThisModule();
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = background_;
        wc.lpszClassName = name_;
        registered_ = UniqueWindowClass(wc);
    }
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
                                        ThisModule(), nullptr);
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
    for (const Control* child : parent->children)
        if (HWND window = windows_[child->layoutIndex]) ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

LRESULT CALLBACK PanelWindowProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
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
