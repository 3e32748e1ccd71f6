#pragma once
// The stand-in's model of the host's automation object model: the presentations collection,
// presentations, their slides, shapes and slide-show settings, and the slide-show windows and
// views of running shows. Every member behaves as the host's reference documents it (1-based
// collections, PpSlideShowState values, errors for what does not exist) and every call is
// journalled (standin/README.md lists the members).
#include "standin/DispatchObject.h"
#include "standin/ShowWindows.h"
#include "common/Raii.h"

#include <functional>
#include <memory>
#include <vector>

namespace vx::standin {

class ModelPresentation;

// The host's presentations: those opened and not yet closed, in the order they were opened.
class PresentationStore {
public:
    explicit PresentationStore(std::function<void()> changed) : changed_(std::move(changed)) {}
    ~PresentationStore();

    // A new Presentations collection object over the store.
    ComPtr<IDispatch> CollectionObject();
    HRESULT Open(const CallArguments& arguments, VARIANT* result, EXCEPINFO* exception);
    std::vector<ModelPresentation*> Presentations() const;
    void Remove(ModelPresentation* presentation);
    void Changed() const {
        if (changed_) changed_();
    }

    bool ShowsRunning() const;
    // The running show whose window this is, or null.
    const SlideShow* ShowOfWindow(HWND window) const;
    // One line per running show, for the host's main window.
    std::vector<std::wstring> Summary() const;
    // Ends every show and closes every presentation (the host is ending).
    void CloseAll();

private:
    std::function<void()> changed_;
    std::vector<ComPtr<ModelPresentation>> open_;
};

// The host's slide-show window object: an IDispatch-based interface whose vtable slot 20 reads
// the window's handle as a 32-bit value (slots 7 to 19 stand for the other members of the
// host's interface and are not implemented). No virtual destructor or other virtual member may
// be added: the slot layout is the contract. By name it answers View, Presentation and HWND.
class SlideShowWindowObject final : public IDispatch {
public:
    explicit SlideShowWindowObject(ComPtr<ModelPresentation> presentation);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argumentError) override;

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
    ComPtr<ModelPresentation> presentation_;
    ULONG references_ = 1;
};

// A presentation of the model: its content, its slide-show settings and its running show.
class ModelPresentation final : public DispatchObject {
public:
    ModelPresentation(PresentationStore& store, std::u16string file, PresentationContent content);
    ~ModelPresentation() override { EndShow(); }

    PresentationStore& store;
    const std::u16string file;
    const PresentationContent content;
    std::int32_t startingSlide = 1;
    std::int32_t endingSlide = kModelSlideCount;
    std::int32_t showType = 1;   // ppShowTypeSpeaker
    std::int32_t rangeType = 1;  // ppShowAll
    bool closed = false;
    std::unique_ptr<SlideShow> show;

    bool Running() const { return show && !show->Done(); }
    void EndShow() {
        if (show) show->End();
    }

protected:
    HRESULT InvokeMember(DISPID id, WORD flags, const CallArguments& arguments, VARIANT* result, EXCEPINFO* exception) override;
};

}  // namespace vx::standin
