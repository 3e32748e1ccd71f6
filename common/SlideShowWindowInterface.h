#pragma once
// The host's slide-show window interface (SlideShowWindow of its object model, identifier
// host::kSlideShowWindowIid), member for member in the order of the host's type library:
// IUnknown's three and IDispatch's four methods are slots 0 to 6, the interface's own members
// slots 7 to 22. The library reads the window's handle through get_HWND, slot 20; the stand-in
// host and the tests implement the interface from this declaration.
#include "common/HostAutomation.h"

#include <windows.h>
#include <oaidl.h>

#include <cstdint>

namespace vx::host {

struct ISlideShowWindow : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) = 0;  // slot 7
    virtual HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_View(IDispatch** view) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Presentation(IDispatch** presentation) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsFullScreen(std::int32_t* isFullScreen) = 0;  // MsoTriState
    virtual HRESULT STDMETHODCALLTYPE get_Left(float* left) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Left(float left) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Top(float* top) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Top(float top) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Width(float* width) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Width(float width) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Height(float* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Height(float height) = 0;        // slot 19
    virtual HRESULT STDMETHODCALLTYPE get_HWND(std::int32_t* hwnd) = 0;      // slot 20: a 32-bit handle
    virtual HRESULT STDMETHODCALLTYPE get_Active(std::int32_t* active) = 0;  // MsoTriState
    virtual HRESULT STDMETHODCALLTYPE Activate() = 0;                        // slot 22
};

// The interface over `Base` (IUnknown and IDispatch for ISlideShowWindow, e.g. a
// DispatchObject) for objects that hand out only the window's handle by the vtable: every other
// member answers E_NOTIMPL, and get_HWND is left to the object.
template <class Base>
class HandleOnlySlideShowWindow : public Base {
public:
    using Base::Base;

    HRESULT STDMETHODCALLTYPE get_Application(IDispatch**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Parent(IDispatch**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_View(IDispatch**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Presentation(IDispatch**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_IsFullScreen(std::int32_t*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Left(float*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Left(float) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Top(float*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Top(float) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Width(float*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Width(float) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Height(float*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Height(float) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Active(std::int32_t*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Activate() override { return E_NOTIMPL; }
};

}  // namespace vx::host
