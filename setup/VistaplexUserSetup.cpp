// The per-user step: registers the add-in for the user who runs it, or removes that registration.
// The installer has Windows run it at each user's next sign-in (Active Setup), so it shows nothing
// and answers by its exit code only:
//
//   VistaplexUserSetup /register [folder]     the add-in list entry and the trusted location
//   VistaplexUserSetup /remove [folder]       the keys of that installation, nothing else
//
// The folder is the installation folder; without one, the folder the installer recorded.
// Exit code: 0 done, 1 a registry change failed, 2 no such command or no installation folder.
#include "common/AsciiCase.h"
#include "common/Raii.h"
#include "common/WinText.h"
#include "l10n/Catalogues.h"
#include "setup/WinRegistry.h"

#include <windows.h>
#include <shellapi.h>

namespace {

constexpr int kDone = 0;
constexpr int kChangeFailed = 1;
constexpr int kUsage = 2;

int Run() {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    const vx::UniqueHlocal argumentsOwner(arguments);
    if (!arguments || count < 2 || count > 3) return kUsage;
    const std::u16string command = vx::FromWide(arguments[1]);
    const bool registering = vx::EqualsIgnoringAsciiCase(command, u"/register");
    if (!registering && !vx::EqualsIgnoringAsciiCase(command, u"/remove")) return kUsage;
    const std::u16string folder = count == 3 ? vx::FromWide(arguments[2]) : vx::l10n::ReadInstallPath();
    if (folder.empty()) return kUsage;

    const vx::setup::ReadKey read = [](const std::u16string& key) {
        return vx::setup::ReadKeyValues(HKEY_CURRENT_USER, key);
    };
    const auto changes = registering ? vx::setup::RegistrationChanges(folder, read)
                                     : vx::setup::RemovalChanges(folder, read);
    return vx::setup::ApplyChanges(HKEY_CURRENT_USER, changes) ? kDone : kChangeFailed;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        return Run();
    } catch (...) {  // out of memory: nothing was half written that a second run would not finish
        return kChangeFailed;
    }
}
