#pragma once
// Windows side of the form layer shared by the notes view and the slide preview: the module's
// window classes, child windows made from a form's layout table, and the registry that turns
// the add-in's handles into live forms. Form windows route their messages to the form object
// through RoutedWindowProc (common/WindowRouting.h).
#include "common/Raii.h"
#include "common/WindowRouting.h"
#include "library/presenter/FormModel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace vx::presenter {

// A window class of this module, registered on first use and unregistered at unload.
class ModuleWindowClass {
public:
    ModuleWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background) noexcept
        : name_(name), procedure_(procedure), background_(background) {}
    const wchar_t* Name();  // registers the class when it is not registered yet

private:
    const wchar_t* name_;
    WNDPROC procedure_;
    HBRUSH background_;
    UniqueWindowClass registered_;
};

// Form window styles: single fixed border, minimise and maximise requested but no system menu,
// so the caption bar shows no buttons.
constexpr DWORD FormStyle = WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = WS_EX_CONTROLPARENT;

// Creates an owner-less, hidden form window whose client area has the design size.
UniqueHwnd CreateFormWindow(const wchar_t* className, const std::u16string& caption, int clientWidth,
                            int clientHeight, void* form);
// Moves and sizes a form to the given outer rectangle.
void SetFormBounds(HWND form, int left, int top, int width, int height);

// How one control of a layout table becomes a child window.
struct ChildWindowClass {
    const wchar_t* className;  // null for a control painted by its parent
    DWORD style;               // beyond WS_CHILD | WS_VISIBLE
    DWORD exStyle;
    int windowHeight = 0;  // when not the table's height: a drop-down list's height includes its list
    void* creationParameter = nullptr;  // the object a routed class's window is bound to
};

// The child windows of a form, one per windowed row of its layout table, with the row's index
// plus one as control identifier. Children are created in table order, which is the tab order.
class ControlWindows {
public:
    void Create(HWND form, const FormModel& model, const std::vector<ControlLayout>& layout,
                const std::vector<ChildWindowClass>& classes);
    HWND Window(const FormModel& model, const std::u16string& name) const;
    static int IdOf(const Control& control) noexcept { return static_cast<int>(control.layoutIndex) + 1; }
    // Shows the model's captions: the form's in its title bar, and each control's that takes one.
    void ShowCaptions(HWND form, const FormModel& model) const;
    void SetFont(HFONT font, const FormModel& model, const std::u16string& parentName) const;

private:
    std::vector<HWND> windows_;  // by layout row; owned by the form window
};

// A panel window: it paints its own background and caption and passes the notifications of the
// controls on it to the form. Its class's procedure is RoutedWindowProc<Panel>; the form keeps
// the Panel and gives it as the panel's creation parameter.
class Panel {
public:
    LRESULT HandleMessage(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

private:
    HFONT font_ = nullptr;  // the font the panel was given; not owned
};

// The forms that the add-in holds handles to. A handle is a number this registry gave out and
// never gives out again, so a stale or made-up handle finds nothing.
template <typename Form>
class LiveForms {
public:
    std::uint64_t Add(std::unique_ptr<Form> form) {
        const std::uint64_t handle = ++lastHandle_;
        forms_.emplace(handle, std::move(form));
        return handle;
    }
    Form* Find(std::uint64_t handle) const {
        auto it = forms_.find(handle);
        return it == forms_.end() ? nullptr : it->second.get();
    }
    void Destroy(std::uint64_t handle) {
        auto it = forms_.find(handle);
        if (it == forms_.end()) return;
        std::unique_ptr<Form> form = std::move(it->second);
        forms_.erase(it);
        form.reset();  // after it left the registry, so messages sent while it goes find nothing stale
    }

private:
    std::map<std::uint64_t, std::unique_ptr<Form>> forms_;
    std::uint64_t lastHandle_ = 0x56580000;  // no handle is 0
};

}  // namespace vx::presenter
