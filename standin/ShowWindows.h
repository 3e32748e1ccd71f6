#pragma once
// The stand-in host's windows: slide-show windows of class "screenClass" (each reached through
// a slide-show window object), the ticker window, and the host's own main window. Each window's
// messages reach its object's HandleMessage through RoutedWindowProc (common/WindowRouting.h).
#include "common/Raii.h"
#include "standin/StandInCore.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx::standin {

// The host's slide-show window object: an IDispatch-based interface whose vtable slot 20 reads
// the window's handle as a 32-bit value (slots 7 to 19 stand for the other members of the
// host's interface and are not implemented). No virtual destructor or other virtual member may
// be added: the slot layout is the contract.
class SlideShowWindowObject final : public IDispatch {
public:
    explicit SlideShowWindowObject(HWND wnd) : wnd_(wnd) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override;

    // Slots 7 to 19: Application, Parent, View, Presentation, IsFullScreen, Height (get, put),
    // Width (get, put), Top (get, put), Left (get, put).
    virtual HRESULT STDMETHODCALLTYPE get_Application(IDispatch**) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE get_Parent(IDispatch**) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE get_View(IDispatch**) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE get_Presentation(IDispatch**) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE get_IsFullScreen(LONG*) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE get_Height(float*) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE put_Height(float) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE get_Width(float*) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE put_Width(float) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE get_Top(float*) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE put_Top(float) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE get_Left(float*) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE put_Left(float) { return E_NOTIMPL; }
    // Slot 20.
    virtual HRESULT STDMETHODCALLTYPE get_HWND(LONG* wnd);

private:
    HWND wnd_;
    ULONG references_ = 1;
};

// Activation and focus messages that reached a slide-show window's own procedure.
struct FocusCounts {
    int activate = 0;
    int setFocus = 0;
    int killFocus = 0;
};

enum class ShowKind { Show, TiledWall };

class SlideShow;

struct SlideShowWindow {
    SlideShow* show = nullptr;
    std::int32_t monitor = 0;  // first monitor it covers
    FocusCounts counts;
    ComPtr<SlideShowWindowObject> object;
    UniqueHwnd wnd;  // destroyed first, while the record it points to still exists

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

class SlideShow {
public:
    SlideShow(ShowKind kind, std::u16string file, std::int32_t row);
    ShowKind kind;
    std::u16string file;
    std::u16string title;
    std::int32_t row;
    SlideNavigator slides;
    ShowMode mode = ShowMode::Normal;
    std::vector<std::unique_ptr<SlideShowWindow>> windows;

    // A new "screenClass" window of this show on the primary monitor (where the host opens its
    // shows); the add-in then moves it into place.
    SlideShowWindow& AddWindow(std::int32_t monitor);
    void Redraw() const;
};

class Ticker {
public:
    Ticker(std::u16string file, std::u16string text, const RECT& monitor);
    std::u16string file;
    std::u16string text;
    std::int32_t offset = 0;
    UniqueHwnd wnd;

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// Registers the window classes for the lifetime of the host.
class HostWindowClasses {
public:
    HostWindowClasses();

private:
    UniqueWindowClass screen_;
    UniqueWindowClass ticker_;
    UniqueWindowClass main_;
};

// The host's main window, shown while Visible is true: the version and the running shows.
class MainWindow {
public:
    explicit MainWindow(std::function<std::vector<std::wstring>()> lines);
    void SetVisible(bool visible);
    bool Visible() const;
    void Redraw() const;

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    std::function<std::vector<std::wstring>()> lines_;
    UniqueHwnd wnd_;
};

}  // namespace vx::standin
