#include "tools/ProgramRuns.h"

#include "common/Raii.h"
#include "common/WinText.h"
#include "hostcontrol/AutomationBridge.h"
#include "hostcontrol/HostCommand.h"
#include "l10n/Catalogues.h"
#include "l10n/UserMessages.h"
#include "library/files/PathExistence.h"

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

}  // namespace

int RunController(std::span<const std::u16string> arguments) {
    LoadCatalogues();
    CommandLineOutcome outcome = ParseControllerCommandLine(arguments);
    if (const l10n::Message* message = std::get_if<l10n::Message>(&outcome)) {
        l10n::ShowMessage(*message);
        return 0;
    }
    hostcontrol::MacroCall& call = std::get<hostcontrol::MacroPlan>(outcome).front();

    OleInitGuard ole;
    hostcontrol::HostCommandRunner runner;  // holds the host until the end, message box included
    if (std::optional<l10n::Message> message = runner.Run(call)) l10n::ShowMessage(*message);
    return 0;
}

int RunLauncher(const ProgramIdentity& program, LauncherGrammar grammar, std::span<const std::u16string> arguments) {
    LoadCatalogues();
    if (!OperatingSystemPasses()) {
        l10n::ShowMessage(OperatingSystemMessage(program));
        return 0;
    }
    CommandLineOutcome outcome = grammar(arguments, [](const std::u16string& fileName) { return files::FileExists(AsWide(fileName)); });
    if (const l10n::Message* message = std::get_if<l10n::Message>(&outcome)) {
        l10n::ShowMessage(*message);
        return 0;
    }
    hostcontrol::MacroPlan& plan = std::get<hostcontrol::MacroPlan>(outcome);

    OleInitGuard ole;
    std::optional<hostcontrol::AutomationObject> host;
    try {
        host.emplace(hostcontrol::CreateHost());
    } catch (const hostcontrol::AutomationError&) {
        l10n::ShowMessage(PowerPointRequiredMessage(program));
        return 0;
    }
    const std::u16string packageFile = hostcontrol::AddInPackageFile(hostcontrol::HostVersion(*host));
    host->PutTrue(L"Visible");
    try {
        for (hostcontrol::MacroCall& call : plan) host->RunMacro(packageFile, call);
    } catch (const hostcontrol::AutomationError& error) {
        UniqueVariant ignored;
        host->Call(L"Quit", {}, ignored);
        if (std::optional<l10n::Message> message = StartFailureMessage(program, error.code())) l10n::ShowMessage(*message);
    }
    return 0;
}

}  // namespace vx::tools
