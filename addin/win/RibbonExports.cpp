// The ribbon's callbacks (the "ribbon" and "ribbon_text" rows of addin/entrypoints.tsv): each
// takes the host's application object and the control's IRibbonControl, which none of them needs
// beyond the call; a toggle button's onAction also its new state, its getPressed where to answer;
// the text callbacks give the control's texts in the user's language.
#include "addin/AddInExports.h"
#include "addin/core/ExportTexts.h"
#include "addin/core/RibbonTexts.h"
#include "addin/win/AddInParts.h"
#include "addin/win/Launches.h"
#include "addin/win/UserMessage.h"
#include "common/Raii.h"
#include "common/WinProduct.h"
#include "common/WinText.h"
#include "l10n/Messages.h"
#include "l10n/UserMessages.h"

#include <string>

namespace vx::addin {
namespace {

constexpr std::int32_t kMonitorNumberSeconds = 3;
constexpr wchar_t kRemoteProgram[] = L"VistaplexRemote.exe";
// The engine's session dialogs write the chosen path without knowing the buffer's size: room
// for the longest path Windows has, and its NUL.
constexpr std::size_t kPathBuffer = 32768;

// The path the engine's session dialog returns, or nothing when the user cancelled.
template <typename Dialog>
std::optional<std::u16string> ChosenSessionFile(Dialog dialog) {
    std::wstring buffer(kPathBuffer, L'\0');
    const auto length = static_cast<std::int32_t>(static_cast<std::uint32_t>(dialog(buffer.data()).Register));
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return std::nullopt;
    buffer.resize(static_cast<std::size_t>(length));
    return FromWide(buffer);
}

// Starts the remote from the add-in's folder with these options (each after a space).
void StartRemote(const wchar_t* options) {
    const std::wstring folder = AddInFolder();
    const std::wstring program = folder + kRemoteProgram;
    // The full path, quoted, as the program's own name, and fixed options: nothing of the command
    // line comes from outside.
    std::wstring commandLine = L"\"" + program + L"\"" + options;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (folder.empty() || !::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                            folder.c_str(), &startup, &process))
        throw UserMessage{kRemoteNotStarted, FromWide(program), {}};
    const UniqueHandle thread(process.hThread), started(process.hProcess);
}

void ShowOrStartRemote() {
    if (HWND window = ::FindWindowW(product::kRemoteWindowClass, nullptr)) {
        if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
        ::SetForegroundWindow(window);
        return;
    }
    StartRemote(L"");
}

// The running remote is asked to open its page in the browser, paired by a one-time code that it
// makes and hands to the browser itself; without one, the remote starts and does so.
void OpenControlPanel() {
    if (!product::AskRunningRemoteForControlPanel()) StartRemote(L" --control-panel");
}

// The control's text of that kind in the user's language, into the caller's buffer as a query
// gives its text; 0 (no text) for a control without one (and, from the export, when anything fails).
std::int32_t RibbonTextExport(IDispatch* control, RibbonTextKind kind, wchar_t* buffer, std::int32_t capacity) {
    const AddInMessage* message = FindRibbonText(HostObject::Borrow(control).Text(L"Id"), kind);
    if (!message) return 0;
    LoadCataloguesOnce();
    const std::u16string text = l10n::GetLocaleCaption(l10n::UserLocale(), std::u16string(message->key),
                                                       std::u16string(message->defaultText));
    return CopyTextFitting(text, reinterpret_cast<char16_t*>(buffer), capacity);
}

}  // namespace
}  // namespace vx::addin

using vx::addin::Guarded;

std::int32_t vx::addin::body::OnGetLabel(IDispatch*, IDispatch* control, wchar_t* buffer, std::int32_t capacity) {
    return vx::addin::RibbonTextExport(control, vx::addin::RibbonTextKind::Label, buffer, capacity);
}

std::int32_t vx::addin::body::OnGetScreentip(IDispatch*, IDispatch* control, wchar_t* buffer, std::int32_t capacity) {
    return vx::addin::RibbonTextExport(control, vx::addin::RibbonTextKind::Screentip, buffer, capacity);
}

std::int32_t vx::addin::body::OnGetSupertip(IDispatch*, IDispatch* control, wchar_t* buffer, std::int32_t capacity) {
    return vx::addin::RibbonTextExport(control, vx::addin::RibbonTextKind::Supertip, buffer, capacity);
}

void vx::addin::body::OnShowMonitorNumbers(IDispatch*, IDispatch*) {
    Guarded([] { vx::addin::AddInParts::Instance().engine.Get().ShowMonitorNumbers(vx::addin::kMonitorNumberSeconds); });
}

void vx::addin::body::OnStartShows(IDispatch* application, IDispatch*) { vx::addin::LaunchShowsFromDialog(application); }

void vx::addin::body::OnTiledWall(IDispatch* application, IDispatch*) { vx::addin::LaunchTiledWallFromDialog(application); }

void vx::addin::body::OnTicker(IDispatch* application, IDispatch*) { vx::addin::LaunchTickerFromDialog(application); }

void vx::addin::body::OnOpenSession(IDispatch* application, IDispatch*) {
    std::optional<std::u16string> file;
    if (!Guarded([&] { file = vx::addin::ChosenSessionFile(vx::addin::AddInParts::Instance().engine.Get().FileOpenDialog); }) || !file) return;
    vx::addin::LaunchSession(application, *file);
}

void vx::addin::body::OnSaveSession(IDispatch*, IDispatch*) {
    std::optional<std::u16string> file;
    if (!Guarded([&] { file = vx::addin::ChosenSessionFile(vx::addin::AddInParts::Instance().engine.Get().FileSaveDialog); }) || !file) return;
    vx::addin::SaveSession(*file);
}

void vx::addin::body::OnPresenterNotes(IDispatch*, IDispatch*, std::int16_t pressed) {
    Guarded([&] { vx::addin::AddInParts::Instance().presenterViews.SetNotesOpen(pressed != 0); });
}

void vx::addin::body::OnSlidePreview(IDispatch*, IDispatch*, std::int16_t pressed) {
    Guarded([&] { vx::addin::AddInParts::Instance().presenterViews.SetPreviewOpen(pressed != 0); });
}

void vx::addin::body::GetPresenterNotesPressed(IDispatch*, IDispatch*, std::int16_t* pressed) {
    if (pressed) *pressed = vx::addin::AddInParts::Instance().presenterViews.NotesOpen() ? -1 : 0;
}

void vx::addin::body::GetSlidePreviewPressed(IDispatch*, IDispatch*, std::int16_t* pressed) {
    if (pressed) *pressed = vx::addin::AddInParts::Instance().presenterViews.PreviewOpen() ? -1 : 0;
}

void vx::addin::body::OnEndSession(IDispatch* application, IDispatch*) { vx::addin::ExitSession(application); }

void vx::addin::body::OnRemoteControl(IDispatch*, IDispatch*) { Guarded([] { vx::addin::ShowOrStartRemote(); }); }

void vx::addin::body::OnControlPanel(IDispatch*, IDispatch*) { Guarded([] { vx::addin::OpenControlPanel(); }); }
