#include "tools/ProgramFrame.h"

#include "common/Raii.h"
#include "common/WinText.h"
#include "l10n/Catalogues.h"
#include "l10n/L10NUnit.h"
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

void ShowLastResortBox(const std::u16string& kind, const std::u16string& message) {
    ::MessageBoxW(nullptr, AsWide(LastResortText(kind, message)),
                  AsWide(std::u16string(kLastResortCaption)), MB_ICONERROR | MB_TASKMODAL);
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

bool FileExistsOnDisk(const std::u16string& fileName) {
    const DWORD attributes = ::GetFileAttributesW(AsWide(fileName));
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    // A link: what it leads to decides.
    UniqueFileHandle target(::CreateFileW(AsWide(fileName), FILE_READ_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    return target && ::GetFileInformationByHandle(target.get(), &information) &&
           !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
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
    CommandLineOutcome outcome = grammar(arguments, FileExistsOnDisk);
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
        ShowLastResortBox(error.kind(), error.message());
    } catch (const std::exception& error) {
        ShowLastResortBox(u"InternalError", NarrowToText(error.what()));
    } catch (...) {
        ShowLastResortBox(u"UnknownError", u"An unexpected error occurred.");
    }
    return 1;
}

}  // namespace vx::tools
