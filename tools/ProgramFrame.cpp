#include "tools/ProgramFrame.h"

#include "common/Raii.h"
#include "common/WinText.h"
#include "l10n/Catalogues.h"
#include "l10n/L10NUnit.h"
#include "library/files/PathExistence.h"
#include "tools/AutomationBridge.h"
#include "tools/HostCommand.h"

#include <cstdlib>
#include <exception>
#include <vector>

namespace vx::tools {
namespace {

void LoadCatalogues() { l10n::LoadL10NResources(l10n::MessagesFolder()); }

bool OperatingSystemPasses() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!::GetVersionExW(&version)) return false;
#pragma GCC diagnostic pop
    return OperatingSystemSupported(version.dwPlatformId, version.dwMajorVersion, version.dwMinorVersion);
}

constexpr unsigned kLastResortFlags = MB_ICONERROR | MB_TASKMODAL;
constexpr wchar_t kUnknownErrorText[] = L"UnknownError: An unexpected error occurred.";

// Runs inside the frame's catch blocks, so nothing may escape it: an exception there would end
// the program through std::terminate, without any box. MakeText builds the box's text inside the
// guard; when even that fails, the box still says that the program failed.
template <typename MakeText>
void ShowLastResortBox(MakeText makeText) noexcept {
    try {
        l10n::ShowMessageBox(makeText(), std::u16string(kLastResortCaption), kLastResortFlags);
    } catch (...) {
        // The caption is a view of a literal, so it ends with a NUL.
        ::MessageBoxW(nullptr, kUnknownErrorText, reinterpret_cast<const wchar_t*>(kLastResortCaption.data()),
                      kLastResortFlags);
    }
}

std::u16string NarrowToText(const char* text) {
    std::u16string out;
    for (; text && *text; ++text) out += static_cast<char16_t>(static_cast<unsigned char>(*text));
    return out;
}

}  // namespace

void ShowProgramMessage(const Message& message) {
    const unsigned flags = message.icon == MessageIcon::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    if (message.value)
        l10n::ShowMessageWithValue(message.key, message.defaultText, message.caption, *message.value, flags);
    else
        l10n::ShowLocalizedMessage(message.key, message.defaultText, message.caption, flags);
}

int RunController(std::span<const std::u16string> arguments) {
    LoadCatalogues();
    CommandLineOutcome outcome = ParseControllerCommandLine(arguments);
    if (const Message* message = std::get_if<Message>(&outcome)) {
        ShowProgramMessage(*message);
        return 0;
    }
    MacroCall& call = std::get<MacroPlan>(outcome).front();

    OleInitGuard ole;
    HostCommandRunner runner;  // holds the host until the end, message box included
    if (std::optional<Message> message = runner.Run(call)) ShowProgramMessage(*message);
    return 0;
}

int RunLauncher(const ProgramIdentity& program, LauncherGrammar grammar, std::span<const std::u16string> arguments) {
    LoadCatalogues();
    if (!OperatingSystemPasses()) {
        ShowProgramMessage(OperatingSystemMessage(program));
        return 0;
    }
    CommandLineOutcome outcome = grammar(arguments, [](const std::u16string& fileName) { return files::FileExists(AsWide(fileName)); });
    if (const Message* message = std::get_if<Message>(&outcome)) {
        ShowProgramMessage(*message);
        return 0;
    }
    MacroPlan& plan = std::get<MacroPlan>(outcome);

    OleInitGuard ole;
    std::optional<AutomationObject> host;
    try {
        host.emplace(CreateHost());
    } catch (const AutomationError&) {
        ShowProgramMessage(PowerPointRequiredMessage(program));
        return 0;
    }
    const std::u16string packageFile = AddInPackageFile(HostVersion(*host));
    host->PutTrue(L"Visible");
    try {
        for (MacroCall& call : plan) host->RunMacro(packageFile, call);
    } catch (const AutomationError& error) {
        UniqueVariant ignored;
        host->Call(L"Quit", {}, ignored);
        if (std::optional<Message> message = StartFailureMessage(program, error.code())) ShowProgramMessage(*message);
    }
    return 0;
}

int RunProgram(const std::function<int(std::span<const std::u16string>)>& body) {
    try {
        std::vector<std::u16string> arguments;
        for (int i = 1; i < __argc; ++i) arguments.push_back(FromWide(__wargv[i]));
        return body(arguments);
    } catch (const ProgramError& error) {
        ShowLastResortBox([&] { return LastResortText(error.kind(), error.message()); });
    } catch (const std::exception& error) {
        ShowLastResortBox([&] { return LastResortText(u"InternalError", NarrowToText(error.what())); });
    } catch (...) {
        ShowLastResortBox([] { return LastResortText(u"UnknownError", u"An unexpected error occurred."); });
    }
    return 1;
}

}  // namespace vx::tools
