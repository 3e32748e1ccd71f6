#pragma once
// The presenter's views of the running shows: the engine's notes view with the current slide's
// notes (copied from the host with their formatting) and the engine's slide preview with the
// next slide (a picture the host exports). They follow the first row whose show still runs,
// whatever moves it (the programs, the remote, a click in the show): a timer of the host's
// thread compares the show's CurrentShowPosition four times a second.
#include <cstdint>
#include <string>

namespace vx::addin {

class PresenterViews {
public:
    static PresenterViews& Instance();
    // Opens the view following the show, or closes it when it is open. Throws UserMessage.
    void ToggleNotes();
    void TogglePreview();
    // One look at the show: updates the open views when its slide changed. Never throws.
    void Follow() noexcept;

private:
    void UpdateTimer();
    std::uint64_t notes_ = 0;
    std::uint64_t preview_ = 0;
    std::uintptr_t timer_ = 0;
    // What the views show, so that an unchanged show costs one property read per tick.
    std::uintptr_t notesShown_ = 0, previewShown_ = 0;  // the presentation's identity
    std::int32_t notesSlide_ = 0, previewSlide_ = 0;
    std::wstring pictureFile_;
};

}  // namespace vx::addin
