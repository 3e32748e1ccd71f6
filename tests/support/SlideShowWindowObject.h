#pragma once
// A test object for the host's slide-show window interface (common/SlideShowWindowInterface.h):
// it hands out the handle it was made with through get_HWND, and counts its references so that
// tests can see none is left behind.
#include "standin/DispatchObject.h"
#include "common/SlideShowWindowInterface.h"

#include <cstdint>

namespace vx::test {

class SlideShowWindowObject final : public host::HandleOnlySlideShowWindow<DispatchObject<host::ISlideShowWindow>> {
public:
    // `offersInterface` false: an automation object of some other kind.
    explicit SlideShowWindowObject(std::int32_t hwnd, bool offersInterface = true, HRESULT hwndResult = S_OK)
        : HandleOnlySlideShowWindow(MemberTable{L"SlideShowWindow", {}}),
          hwnd_(hwnd),
          offersInterface_(offersInterface),
          hwndResult_(hwndResult) {}

    // The test's own reference included.
    ULONG References() const { return DispatchObject::References(); }
    int HwndReads() const { return hwndReads_; }

    HRESULT STDMETHODCALLTYPE get_HWND(std::int32_t* hwnd) override {
        ++hwndReads_;
        if (FAILED(hwndResult_)) return hwndResult_;
        if (!hwnd) return E_POINTER;
        *hwnd = hwnd_;
        return hwndResult_;
    }

protected:
    void* QueryExtra(REFIID iid) override {
        return offersInterface_ && iid == host::kSlideShowWindowIid ? static_cast<host::ISlideShowWindow*>(this) : nullptr;
    }
    void LastReferenceReleased() override {}  // lives on the test's stack

private:
    std::int32_t hwnd_;
    bool offersInterface_;
    HRESULT hwndResult_;
    int hwndReads_ = 0;
};

}  // namespace vx::test
