#pragma once
// The stand-in's model of the host's automation object model: the presentations collection,
// presentations, their slides, shapes and slide-show settings, and the slide-show windows and
// views of running shows. Every member behaves as the host's reference documents it (1-based
// collections, PpSlideShowState values, errors for what does not exist) and every call is
// journalled (standin/README.md lists the members).
#include "standin/JournalledObject.h"
#include "standin/ShowWindows.h"
#include "common/Raii.h"
#include "common/SlideShowWindowInterface.h"

#include <functional>
#include <memory>
#include <vector>

namespace vx::standin {

class ModelPresentation;

// The IRibbonControl the ribbon passes to a button's callback: its Id (the button's id in the
// ribbon's XML) and Tag (empty: the add-in's buttons set none).
ComPtr<IDispatch> RibbonControl(std::u16string id);
// The IRibbonUI the ribbon passes to the customUI's onLoad once it has loaded: Invalidate and
// InvalidateControl(id), journalled as every call of the add-in into the host is.
ComPtr<IDispatch> RibbonUi();

// The host's presentations: those opened and not yet closed, in the order they were opened.
class PresentationStore {
public:
    explicit PresentationStore(std::function<void()> changed) : changed_(std::move(changed)) {}
    ~PresentationStore();

    // A new Presentations collection object over the store.
    ComPtr<IDispatch> CollectionObject();
    // The application's SlideShowWindows: the windows of the running shows, in the order their
    // presentations were opened, read anew at every call; and its Item (1-based).
    ComPtr<IDispatch> SlideShowWindowsObject();
    HRESULT SlideShowWindowItem(const VARIANT& index, VARIANT* result, EXCEPINFO* exception);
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

// The host's slide-show window object: of the host's slide-show window interface
// (common/SlideShowWindowInterface.h) only the HWND read is implemented, which gives the show
// window's handle; by name it answers View, Presentation and HWND.
class SlideShowWindowObject final : public host::HandleOnlySlideShowWindow<JournalledObject<host::ISlideShowWindow>> {
public:
    explicit SlideShowWindowObject(ComPtr<ModelPresentation> presentation);

    HRESULT STDMETHODCALLTYPE get_HWND(std::int32_t* wnd) override;

protected:
    void* QueryExtra(REFIID iid) override;
    HRESULT InvokeMember(DISPID id, WORD flags, const CallArguments& arguments, VARIANT* result, EXCEPINFO* exception) override;

private:
    ComPtr<ModelPresentation> presentation_;
};

// A presentation of the model: its content, its slide-show settings and its running show.
class ModelPresentation final : public JournalledObject<> {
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
