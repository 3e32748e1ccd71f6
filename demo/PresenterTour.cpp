// The demo's tour of the library's presenter windows, in a process of its own:
//   PresenterTour monitors <seconds>                    - the monitor-number overlay
//   PresenterTour notes <left> <top> <w> <h> <seconds>  - a notes view with formatted notes
//   PresenterTour preview <left> <top> <w> <h> <picture> <seconds> - a slide preview
// Each window stays up for the given time (so the demo can take its screenshot), then goes.
#include "common/Raii.h"
#include "tests/support/Clipboard.h"
#include "tests/support/SlideShowWindows.h"
#include "tests/support/VistaplxApi.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using vx::test::PumpFor;

// Speaker notes as rich text, the way the add-in hands them over.
constexpr char kNotes[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Segoe UI;}}{\\colortbl;\\red200\\green0\\blue0;}\\f0\\fs28 "
    "{\\b Quarterly Results} \\endash  speaker notes\\par\\par "
    "\\bullet  Revenue {\\b up 12%} on last quarter\\par "
    "\\bullet  {\\i Thank the Lyon team}\\par "
    "\\bullet  {\\cf1 Pause here for questions}\\par}";

int Run(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    vx::OleInitGuard ole;  // the rich-text paste goes through the OLE clipboard, as in the host
    std::optional<vx::test::VistaplxApi> api;
    try {
        api.emplace();
    } catch (const std::exception&) {
        return 3;
    }
    const std::wstring mode = argv[1];
    auto number = [&](int i) { return i < argc ? static_cast<int>(std::wcstol(argv[i], nullptr, 10)) : 0; };

    if (mode == L"monitors") {
        api->ShowMonitorNumbers(number(2));
        return 0;
    }
    if (mode == L"notes" && argc >= 7) {
        const vx::test::Handle view = api->CreateNotesView(number(2), number(3), number(4), number(5));
        if (!view) return 4;
        api->SetNotesTitle(view, L"Notes - Quarterly Results, slide 3");
        if (!vx::test::PutNotesOnClipboard(nullptr, kNotes, L"")) return 5;
        api->SetNotesText(view, L"");
        api->ShowNotesView(view);
        PumpFor(static_cast<DWORD>(number(6)) * 1000);
        api->DestroyNotesView(view);
        return 0;
    }
    if (mode == L"preview" && argc >= 8) {
        const vx::test::Handle preview = api->CreateSlidePreviewForm(number(2), number(3), number(4), number(5));
        if (!preview) return 4;
        api->UpdateSlidePreviewForm(preview, L"Next: Product Roadmap", argv[6]);
        PumpFor(static_cast<DWORD>(number(7)) * 1000);
        api->DestroySlidePreviewForm(preview);
        return 0;
    }
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) { return Run(argc, argv); }
