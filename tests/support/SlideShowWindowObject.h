#pragma once
// A test object for the host's slide-show window interface (SlideShowWindow of PowerPoint's
// object model, {91493453-5A91-11CF-8700-00AA0060263B}). Only the layout matters to the library:
// IUnknown (slots 0-2), IDispatch (3-6), then the interface's own members in this order, which puts
// the HWND read in slot 20. It counts its references so that tests can see none is left behind.
#include "common/HostAutomation.h"

#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <cstdint>

namespace vx::test {

struct ISlideShowWindow : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) = 0;  // slot 7
    virtual HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_View(IDispatch** view) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Presentation(IDispatch** presentation) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsFullScreen(std::int32_t* isFullScreen) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Left(float* left) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Left(float left) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Top(float* top) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Top(float top) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Width(float* width) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Width(float width) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Height(float* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Height(float height) = 0;  // slot 19
    virtual HRESULT STDMETHODCALLTYPE get_HWND(std::int32_t* hwnd) = 0;  // slot 20
    virtual HRESULT STDMETHODCALLTYPE get_Active(std::int32_t* active) = 0;
    virtual HRESULT STDMETHODCALLTYPE Activate() = 0;
};

class SlideShowWindowObject : public ISlideShowWindow {
public:
    // `offersInterface` false: an automation object of some other kind.
    explicit SlideShowWindowObject(std::int32_t hwnd, bool offersInterface = true, HRESULT hwndResult = S_OK)
        : hwnd_(hwnd), offersInterface_(offersInterface), hwndResult_(hwndResult) {}
    virtual ~SlideShowWindowObject() = default;

    ULONG References() const { return references_; }
    int HwndReads() const { return hwndReads_; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || (offersInterface_ && iid == host::kSlideShowWindowIid)) {
            *out = static_cast<ISlideShowWindow*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }  // lives on the test's stack

    // IDispatch: not used by the library.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // The interface's members before and after the HWND read: not used by the library.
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

    HRESULT STDMETHODCALLTYPE get_HWND(std::int32_t* hwnd) override {
        ++hwndReads_;
        if (FAILED(hwndResult_)) return hwndResult_;
        if (!hwnd) return E_POINTER;
        *hwnd = hwnd_;
        return hwndResult_;
    }

private:
    ULONG references_ = 1;  // the test's own
    std::int32_t hwnd_;
    bool offersInterface_;
    HRESULT hwndResult_;
    int hwndReads_ = 0;
};

}  // namespace vx::test
