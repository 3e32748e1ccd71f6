#pragma once
// The presenter's views of the running shows: the engine's notes view with the current slide's
// notes (copied from the host with their formatting) and the engine's slide preview with the
// next slide (a picture the host exports). They follow the row the user chose when a view opened
// (asked only when more than one show runs, and remembered until the session ends; with no show
// running, the first row that starts), whatever moves it (the programs, the remote, a click in
// the show): a timer of the host's thread compares the show's CurrentShowPosition four times a
// second. When the row's show ends, the views say so.
#include "addin/win/EngineLibrary.h"
#include "addin/win/RowRegistry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vx::addin {

class PresenterViews {
public:
    // `followTick` is the timer's callback: a thread timer has no context of its own, so the
    // callback finds these views where they are kept, and calls Follow.
    PresenterViews(EngineOnDemand& engine, RowRegistry& rows, TIMERPROC followTick)
        : engine_(engine), rows_(rows), followTick_(followTick) {}
    PresenterViews(const PresenterViews&) = delete;
    PresenterViews& operator=(const PresenterViews&) = delete;

    // Opens the view following the chosen row's show, or closes it; nothing when it already is so
    // (the ribbon's toggle button passes the state it shows), or when the user cancels the choice
    // of the row. Throws UserMessage.
    void SetNotesOpen(bool open);
    void SetPreviewOpen(bool open);
    // Whether the view is open: the toggle button's pressed state.
    bool NotesOpen() const noexcept { return notes_ != 0; }
    bool PreviewOpen() const noexcept { return preview_ != 0; }
    // One look at the show: updates the open views when its slide changed. Never throws.
    void Follow() noexcept;

private:
    void UpdateTimer();
    // Settles the row the views follow; false when the user cancelled the choice.
    bool ChooseRow();
    // The views' word that the followed row's show ended, once.
    void SayEnded();
    // The views go on the first monitor, the preview above the notes in its right half.
    ScreenRect FirstMonitor();
    EngineOnDemand& engine_;
    RowRegistry& rows_;
    TIMERPROC followTick_;
    std::optional<std::int32_t> row_;  // the row followed; none: the first one that runs
    std::uint64_t rowSession_ = 0;     // the session the row belongs to
    bool endedSaid_ = false;
    std::uint64_t notes_ = 0;
    std::uint64_t preview_ = 0;
    std::uintptr_t timer_ = 0;
    // What the views show, so that an unchanged show costs one property read per tick.
    std::uintptr_t notesShown_ = 0, previewShown_ = 0;  // the presentation's identity
    std::int32_t notesSlide_ = 0, previewSlide_ = 0;
    std::wstring pictureFile_;
};

}  // namespace vx::addin
