// The bodies of the add-in's exports (addin/entrypoints.tsv; the generated boundary runs them)
// and the launches behind them. Each runs its work inside Guarded: every failure becomes a
// message box.
#include "addin/AddInExports.h"
#include "addin/core/ExportTexts.h"
#include "addin/win/AddInParts.h"
#include "addin/win/Launches.h"
#include "addin/win/SavedSessions.h"
#include "addin/win/UserMessage.h"

namespace vx::addin {
namespace {

constexpr std::int32_t kStateRunning = 1;  // ppSlideShowRunning
constexpr std::int32_t kStatePaused = 2;   // ppSlideShowPaused
constexpr std::int32_t kStateBlack = 3;    // ppSlideShowBlackScreen
constexpr std::int32_t kStateWhite = 4;    // ppSlideShowWhiteScreen

std::u16string TextOf(const wchar_t* text) {
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string();
}
std::int32_t ValueOf(const std::int32_t* value) { return value ? *value : 0; }

// The row command: `action` on every live window of the rows the row number selects.
void RowCommand(const std::int32_t* row, const std::function<void(LaunchedWindow&, const Row&)>& action) {
    if (!row) return;
    Guarded([&] { AddInParts::Instance().rows.ForRow(*row, action); });
}

void SetState(const std::int32_t* row, std::int16_t on, std::int32_t state) {
    RowCommand(row, [&](LaunchedWindow& window, const Row&) { window.view.PutInt(L"State", on ? state : kStateRunning); });
}

}  // namespace

bool LaunchShow(IDispatch* application, const std::u16string& file, std::int32_t fromMonitor, std::int32_t monitorCount,
                std::int32_t startingSlide) {
    return Guarded([&] {
        AddInParts::Instance().launcher.LaunchShow(HostObject::Borrow(application), file, fromMonitor, monitorCount, startingSlide);
    });
}

bool LaunchTiledWall(IDispatch* application, const std::u16string& file, std::int32_t columns, std::int32_t rows) {
    return Guarded([&] { AddInParts::Instance().launcher.LaunchTiledWall(HostObject::Borrow(application), file, columns, rows); });
}

bool LaunchTicker(IDispatch* application, const std::u16string& file, std::int32_t monitor) {
    return Guarded([&] { AddInParts::Instance().launcher.LaunchTicker(HostObject::Borrow(application), file, monitor); });
}

bool LaunchSession(IDispatch* application, const std::u16string& sessionFile) {
    return Guarded([&] { RunSessionFile(AddInParts::Instance().launcher, HostObject::Borrow(application), sessionFile); });
}

bool SaveSession(const std::u16string& sessionFile) {
    return Guarded([&] { WriteSessionFile(AddInParts::Instance().rows, sessionFile); });
}

void ExitSession(IDispatch*) {
    Guarded([] { AddInParts::Instance().rows.Exit(); });
}

std::u16string ShowStates() {
    std::u16string json;
    Guarded([&] { json = ShowStatesJson(AddInParts::Instance().rows.State()); });
    return json;
}

}  // namespace vx::addin

using vx::addin::LaunchedWindow;
using vx::addin::Row;

void vx::addin::body::GotoFirstSlide(IDispatch*, std::int32_t* row) {
    vx::addin::RowCommand(row, [](LaunchedWindow& window, const Row&) { window.view.Call(L"First"); });
}

void vx::addin::body::GotoPreviousSlide(IDispatch*, std::int32_t* row) {
    vx::addin::RowCommand(row, [](LaunchedWindow& window, const Row&) {
        if (window.view.Int(L"CurrentShowPosition") > 1) window.view.Call(L"Previous");
    });
}

void vx::addin::body::GotoNextSlide(IDispatch*, std::int32_t* row) {
    // Past the last slide the host would end the show; the presenter's show stays on its last slide.
    vx::addin::RowCommand(row, [](LaunchedWindow& window, const Row& shown) {
        if (window.view.Int(L"CurrentShowPosition") < shown.slides) window.view.Call(L"Next");
    });
}

void vx::addin::body::GotoLastSlide(IDispatch*, std::int32_t* row) {
    vx::addin::RowCommand(row, [](LaunchedWindow& window, const Row&) { window.view.Call(L"Last"); });
}

void vx::addin::body::GotoLastViewedSlide(IDispatch*, std::int32_t* row) {
    vx::addin::RowCommand(row, [](LaunchedWindow& window, const Row&) {
        const std::int32_t index = window.view.Object(L"LastSlideViewed").Int(L"SlideIndex");
        window.view.Call(L"GotoSlide", vx::addin::CallArguments().Int(index));
    });
}

void vx::addin::body::GotoSlideIndex(IDispatch*, std::int32_t* row, std::int32_t* index) {
    const std::int32_t slide = vx::addin::ValueOf(index);
    // A slide the show does not have changes nothing.
    vx::addin::RowCommand(row, [slide](LaunchedWindow& window, const Row& shown) {
        if (slide >= 1 && slide <= shown.slides) window.view.Call(L"GotoSlide", vx::addin::CallArguments().Int(slide));
    });
}

void vx::addin::body::ChangeSlideToBlack(IDispatch*, std::int32_t* row, std::int16_t blank) { vx::addin::SetState(row, blank, vx::addin::kStateBlack); }

void vx::addin::body::ChangeSlideToWhite(IDispatch*, std::int32_t* row, std::int16_t blank) { vx::addin::SetState(row, blank, vx::addin::kStateWhite); }

void vx::addin::body::PauseResumeSlideShow(IDispatch*, std::int32_t* row, std::int16_t pause) { vx::addin::SetState(row, pause, vx::addin::kStatePaused); }

void vx::addin::body::ExitVistaplexSession(IDispatch* application) { vx::addin::ExitSession(application); }

void vx::addin::body::VistaplexLaunchSession(IDispatch* application, const wchar_t* file, std::int16_t*) {
    // A session file already holds the presenter's choices for every show, wall and ticker:
    // skip settings or not, it starts as saved.
    vx::addin::LaunchSession(application, vx::addin::TextOf(file));
}

void vx::addin::body::VistaplexLaunchShow(IDispatch* application, const wchar_t* file, std::int32_t* fromMonitor, std::int32_t* monitorCount,
                                          std::int16_t* skipSettings) {
    if (skipSettings && *skipSettings == 0) {
        vx::addin::LaunchShowAfterSettings(application, vx::addin::TextOf(file), vx::addin::ValueOf(fromMonitor),
                                           vx::addin::ValueOf(monitorCount));
        return;
    }
    vx::addin::LaunchShow(application, vx::addin::TextOf(file), vx::addin::ValueOf(fromMonitor), vx::addin::ValueOf(monitorCount));
}

void vx::addin::body::VistaplexLaunchCrawlmark(IDispatch* application, const wchar_t* file, std::int32_t* monitor) {
    vx::addin::LaunchTicker(application, vx::addin::TextOf(file), vx::addin::ValueOf(monitor));
}

void vx::addin::body::TiledWallLaunchShow(IDispatch* application, const wchar_t* file, std::int32_t* columns, std::int32_t* rows) {
    vx::addin::LaunchTiledWall(application, vx::addin::TextOf(file), vx::addin::ValueOf(columns), vx::addin::ValueOf(rows));
}

void vx::addin::body::VistaplexSaveSession(IDispatch*, const wchar_t* file) { vx::addin::SaveSession(vx::addin::TextOf(file)); }

std::int32_t vx::addin::body::VistaplexShowStates(IDispatch*, wchar_t* buffer, std::int32_t capacity) {
    return vx::addin::CopyTextFitting(vx::addin::ShowStates(), reinterpret_cast<char16_t*>(buffer), capacity);
}

std::int32_t vx::addin::body::VistaplexAddInVersion(wchar_t* buffer, std::int32_t capacity) {
    return vx::addin::CopyWholeText(vx::addin::AddInVersion(), reinterpret_cast<char16_t*>(buffer), capacity);
}
