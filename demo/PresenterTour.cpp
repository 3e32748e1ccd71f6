// The demo's tour of the library's presenter windows, in a process of its own:
//   PresenterTour monitors <seconds>                    - the monitor-number overlay
//   PresenterTour notes <left> <top> <w> <h> <seconds>  - a notes view with formatted notes
//   PresenterTour preview <left> <top> <w> <h> <picture> <seconds> - a slide preview
// Each window stays up for the given time (so the demo can take its screenshot), then goes.
// And the add-in's ribbon in the running host, pressed as a presenter presses it:
//   PresenterTour ribbon <callback> <button id>         - a button without a dialog
//   PresenterTour ribbonrow <callback> <button id> <line> - a presenter view's toggle, answering
//       "Presenter Views" (when it asks) with that line of its list of running rows
//   PresenterTour startshows <file 1> <file 2> <seconds> <box file> - "Start shows...": the two
//       presentations typed, each placed by a click on the monitor map (the first on monitor 3,
//       the second on monitor 2), the dialog left open for the given time, then Start; the
//       dialog's place on the virtual desktop goes to the box file ("left top width height")
#include "addin/dialogs/core/DialogForms.h"
#include "common/AutomationClient.h"
#include "common/HostAutomation.h"
#include "common/Raii.h"
#include "common/WinText.h"
#include "support/Clipboard.h"
#include "support/ForeignDialogs.h"
#include "support/MessagePump.h"
#include "support/MonitorMapDriver.h"
#include "support/VistaplxApi.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vx::support::PumpFor;

// Speaker notes as rich text, the way the add-in hands them over.
constexpr char kNotes[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Segoe UI;}}{\\colortbl;\\red200\\green0\\blue0;}\\f0\\fs28 "
    "{\\b Quarterly Results} \\endash  speaker notes\\par\\par "
    "\\bullet  Revenue {\\b up 12%} on last quarter\\par "
    "\\bullet  {\\i Thank the Lyon team}\\par "
    "\\bullet  {\\cf1 Pause here for questions}\\par}";

// Presses a button of the add-in's ribbon in the running host (the stand-in's StandInRibbon).
int PressRibbonButton(const wchar_t* callback, const wchar_t* buttonId) {
    CLSID clsid{};
    if (FAILED(::CLSIDFromProgID(vx::host::kProgId, &clsid))) return 6;
    const vx::AutomationClient host(vx::RunningObject(clsid));
    if (!host) return 6;
    try {
        host.Call(L"StandInRibbon", vx::AutomationArguments().Text(vx::FromWide(callback)).Text(vx::FromWide(buttonId)));
    } catch (const vx::AutomationCallError& error) {
        return error.failure() == vx::AutomationFailure::UnknownName ? 7 : 8;
    }
    return 0;
}

// A presenter view's toggle button pressed; "Presenter Views", when it asks which row to follow,
// answered with the line given (1: the first).
int PressViewForRow(const wchar_t* callback, const wchar_t* buttonId, int line) {
    vx::support::ForeignDialogScript answer(L"Presenter Views", [&](HWND dialog) {
        vx::support::Keyboard keys(dialog);
        for (int i = 1; i < line; ++i) keys.Tap(VK_DOWN);
        keys.Tap(VK_RETURN);
    });
    return PressRibbonButton(callback, buttonId);
}

// The engine's monitor table, numbered as the add-in's dialogs number it.
std::vector<vx::addin::dialogs::MonitorBounds> MonitorTable() {
    vx::support::VistaplxApi api;
    std::vector<vx::addin::dialogs::MonitorBounds> monitors;
    for (std::int32_t number = 1; number <= static_cast<std::int32_t>(api.GetMonitorCount()); ++number) {
        vx::addin::dialogs::MonitorBounds m{number, {}};
        api.GetMonitorInfo(number, &m.rect.left, &m.rect.top, &m.rect.width, &m.rect.height);
        monitors.push_back(m);
    }
    return monitors;
}

int StartShowsFromTheRibbon(const std::wstring& first, const std::wstring& second, DWORD seconds, const wchar_t* boxFile) {
    const std::vector<vx::addin::dialogs::MonitorBounds> monitors = MonitorTable();
    if (monitors.size() < 3) return 10;
    bool typed = false;
    int pressed = 0;
    {
        vx::support::ForeignDialogScript script(L"Start Shows", [&](HWND dialog) {
            HWND map = ::GetDlgItem(dialog, vx::addin::dialogs::StartShowsForm().Find(u"MonitorMap")->id);
            vx::support::Keyboard keys(dialog);
            keys.Type(first);
            keys.Click(vx::support::MonitorOnScreen(map, monitors, 2));  // the first show on monitor 3
            keys.Alt(L'a').Type(second);                                 // a new line, selected
            keys.Click(vx::support::MonitorOnScreen(map, monitors, 1));  // the second show on monitor 2
            typed = keys.Confirmed();
            RECT box{};
            ::GetWindowRect(dialog, &box);
            std::ofstream(boxFile) << box.left << ' ' << box.top << ' ' << box.right - box.left << ' ' << box.bottom - box.top
                                   << '\n';
            ::Sleep(seconds * 1000);
            keys.Tap(VK_RETURN);
        });
        pressed = PressRibbonButton(L"OnStartShows", L"VistaplexStartShows");
    }
    return pressed != 0 ? pressed : typed ? 0 : 9;
}

int Run(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    vx::OleInitGuard ole;
    if (std::wstring(argv[1]) == L"ribbon" && argc >= 4) return PressRibbonButton(argv[2], argv[3]);
    if (std::wstring(argv[1]) == L"ribbonrow" && argc >= 5)
        return PressViewForRow(argv[2], argv[3], static_cast<int>(std::wcstol(argv[4], nullptr, 10)));
    if (std::wstring(argv[1]) == L"startshows" && argc >= 6) {
        try {
            return StartShowsFromTheRibbon(argv[2], argv[3], static_cast<DWORD>(std::wcstol(argv[4], nullptr, 10)), argv[5]);
        } catch (const std::exception&) {
            return 3;  // Vistaplx.dll did not load
        }
    }
    // the rich-text paste goes through the OLE clipboard, as in the host
    std::optional<vx::support::VistaplxApi> api;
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
        const vx::support::Handle view = api->CreateNotesView(number(2), number(3), number(4), number(5));
        if (!view) return 4;
        api->SetNotesTitle(view, L"Notes - Quarterly Results, slide 3");
        if (!vx::support::PutNotesOnClipboard(nullptr, kNotes, L"")) return 5;
        api->SetNotesText(view, L"");
        api->ShowNotesView(view);
        PumpFor(static_cast<DWORD>(number(6)) * 1000);
        api->DestroyNotesView(view);
        return 0;
    }
    if (mode == L"preview" && argc >= 8) {
        const vx::support::Handle preview = api->CreateSlidePreviewForm(number(2), number(3), number(4), number(5));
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
