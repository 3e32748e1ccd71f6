#include "addin/win/PresenterViews.h"

#include "addin/dialogs/win/RowChoiceDialog.h"
#include "addin/win/UserMessage.h"
#include "addin/win/RibbonUi.h"
#include "common/DecimalText.h"
#include "common/WinText.h"

#include <algorithm>
#include <string_view>

namespace vx::addin {
namespace {

constexpr UINT kFollowMilliseconds = 250;  // a change shows within half a second
constexpr std::int32_t kPreviewWidth = 640;
constexpr std::int32_t kPreviewHeight = 480;
constexpr std::int32_t kMargin = 16;
// The toggle buttons of the views (customUI14.xml) and the engine's window classes of the views.
constexpr wchar_t kNotesButton[] = L"VistaplexPresenterNotes", kPreviewButton[] = L"VistaplexSlidePreview";
constexpr wchar_t kNotesWindowClass[] = L"TNotesForm", kPreviewWindowClass[] = L"TSlidePreviewForm";

// Whether a visible window of the class belongs to this thread: a view the user closed has none.
bool ShownOnThisThread(const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        bool found = false;
    } search{className};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(parameter);
            wchar_t name[64] = {};
            ::GetClassNameW(window, name, 64);
            s.found = ::IsWindowVisible(window) && std::wstring_view(name) == s.className;
            return !s.found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// "Title - 3 / 10": which slide of which show a view shows.
std::u16string Caption(const std::u16string& title, std::int32_t slide, std::int32_t slides) {
    return title + u" - " + DecimalText(slide) + u" / " + DecimalText(slides);
}

std::uintptr_t Identity(const HostObject& presentation) { return reinterpret_cast<std::uintptr_t>(presentation.get()); }

}  // namespace

ScreenRect PresenterViews::FirstMonitor() {
    const std::vector<ScreenRect> monitors = MonitorTable(engine_.Get());
    return monitors.empty() ? ScreenRect{0, 0, 1024, 768} : monitors.front();
}

void PresenterViews::UpdateTimer() {
    const bool wanted = notes_ || preview_;
    if (wanted && !timer_) timer_ = ::SetTimer(nullptr, 0, kFollowMilliseconds, followTick_);
    if (!wanted && timer_) {
        ::KillTimer(nullptr, timer_);
        timer_ = 0;
    }
}

bool PresenterViews::ChooseRow() {
    RowRegistry& session = rows_;
    const bool remembered = row_ && rowSession_ == session.SessionNumber() && session.RunningShowOfRow(*row_);
    if (remembered && (notes_ || preview_)) return true;  // the other view follows the same row
    const auto running = session.RunningRows();
    std::optional<std::int32_t> row;
    if (running.size() == 1) row = running.front().first;
    if (running.size() > 1) {
        const dialogs::RowChoiceTexts texts{AddInText({kRowChoiceTitle, {}, {}}), AddInText({kRowChoicePrompt, {}, {}}),
                                            AddInText({kRowChoiceFollow, {}, {}}), AddInText({kRowChoiceCancel, {}, {}})};
        std::vector<std::u16string> lines;
        std::size_t selected = 0;  // the remembered row, so that Enter keeps it
        for (std::size_t i = 0; i < running.size(); ++i) {
            lines.push_back(AddInText({kRowChoiceLine, DecimalText(running[i].first), running[i].second}));
            if (remembered && running[i].first == *row_) selected = i;
        }
        const auto chosen = dialogs::RunRowChoiceDialog(nullptr, texts, lines, selected);
        if (!chosen) return false;
        row = running[*chosen].first;
    }
    row_ = row;
    rowSession_ = session.SessionNumber();
    endedSaid_ = false;
    return true;
}

void PresenterViews::SayEnded() {
    if (endedSaid_ || !row_) return;
    EngineLibrary& engine = engine_.Get();
    const std::u16string text = AddInText({kRowEnded, DecimalText(*row_), {}});
    if (notes_) {
        engine.SetNotesTitle(notes_, AsWide(text));
        engine.SetNotesText(notes_, AsWide(text));
    }
    if (preview_) engine.UpdateSlidePreviewForm(preview_, AsWide(text), L"");
    endedSaid_ = true;
}

void PresenterViews::SetNotesOpen(bool open) {
    if (open == NotesOpen()) return;
    if (open && !ChooseRow()) {
        InvalidateRibbonControl(kNotesButton);  // the button went down for a view that did not open
        return;
    }
    EngineLibrary& engine = engine_.Get();
    if (notes_) {
        engine.DestroyNotesView(notes_);
        notes_ = 0;
    } else {
        const ScreenRect m = FirstMonitor();
        notes_ = engine.CreateNotesView(m.left + m.width / 2, m.top + m.height / 2, m.width / 2 - kMargin,
                                        m.height / 2 - 3 * kMargin);
        notesShown_ = 0;
        notesSlide_ = 0;
        engine.ShowNotesView(notes_);
    }
    UpdateTimer();
    InvalidateRibbonControl(kNotesButton);
    Follow();
}

void PresenterViews::SetPreviewOpen(bool open) {
    if (open == PreviewOpen()) return;
    if (open && !ChooseRow()) {
        InvalidateRibbonControl(kPreviewButton);
        return;
    }
    EngineLibrary& engine = engine_.Get();
    if (preview_) {
        engine.DestroySlidePreviewForm(preview_);
        preview_ = 0;
        if (!pictureFile_.empty()) ::DeleteFileW(pictureFile_.c_str());
    } else {
        const ScreenRect m = FirstMonitor();
        preview_ = engine.CreateSlidePreviewForm(m.left + m.width / 2, m.top + kMargin, m.width / 2 - kMargin,
                                                 m.height / 2 - 2 * kMargin);
        previewShown_ = 0;
        previewSlide_ = 0;
        if (pictureFile_.empty()) {
            wchar_t folder[MAX_PATH + 1] = {};
            const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
            if (length > 0 && length <= MAX_PATH)
                pictureFile_ = std::wstring(folder, length) + L"Vistaplex-preview-" + std::to_wstring(::GetCurrentProcessId()) + L".bmp";
        }
    }
    UpdateTimer();
    InvalidateRibbonControl(kPreviewButton);
    Follow();
}

void PresenterViews::Follow() noexcept {
    try {
        // A view whose window the user closed is closed, and its button comes up.
        if (notes_ && !ShownOnThisThread(kNotesWindowClass)) SetNotesOpen(false);
        if (preview_ && !ShownOnThisThread(kPreviewWindowClass)) SetPreviewOpen(false);
        RowRegistry& session = rows_;
        if (row_ && rowSession_ == session.SessionNumber() && !session.RunningShowOfRow(*row_)) {
            SayEnded();
            return;
        }
        if (row_ && rowSession_ != session.SessionNumber()) {
            SayEnded();  // the session ended with the show; the row is forgotten with it
            row_.reset();
            return;
        }
        const auto show = row_ ? session.RunningShowOfRow(*row_) : session.FirstRunningShow();
        if (!show || show->slide < 1) return;
        EngineLibrary& engine = engine_.Get();
        const std::uintptr_t identity = Identity(show->presentation);
        const HostObject slides = show->presentation.Object(L"Slides");
        if (notes_ && (identity != notesShown_ || show->slide != notesSlide_)) {
            // The notes body is the second placeholder of the notes page; its text range goes to
            // the clipboard with its formatting, from which the view pastes it.
            const HostObject body = slides.Object(L"Item", CallArguments().Int(show->slide))
                                        .Object(L"NotesPage")
                                        .Object(L"Shapes")
                                        .Object(L"Placeholders")
                                        .Object(L"Item", CallArguments().Int(2));
            engine.SetNotesTitle(notes_, AsWide(Caption(show->title, show->slide, show->slides)));
            if (body.Bool(L"HasTextFrame")) {
                body.Object(L"TextFrame").Object(L"TextRange").Call(L"Copy");
                engine.SetNotesText(notes_, L"");
            }
            notesShown_ = identity;
            notesSlide_ = show->slide;
        }
        const std::int32_t next = std::min(show->slide + 1, std::max(show->slides, 1));
        if (preview_ && !pictureFile_.empty() && (identity != previewShown_ || next != previewSlide_)) {
            slides.Object(L"Item", CallArguments().Int(next))
                .Call(L"Export", CallArguments().Text(FromWide(pictureFile_)).Text(u"BMP").Int(kPreviewWidth).Int(kPreviewHeight));
            engine.UpdateSlidePreviewForm(preview_, AsWide(Caption(show->title, next, show->slides)), pictureFile_.c_str());
            previewShown_ = identity;
            previewSlide_ = next;
        }
    } catch (...) {
        // A show that ends between two ticks, or a host that is busy: the next tick looks again.
    }
}

}  // namespace vx::addin
