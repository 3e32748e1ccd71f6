// The library frame: start-up when the host loads the library and shut-down, in reverse order,
// when it unloads it; the two exports that the add-in may call and that do nothing.
#include "library/VistaplxExports.h"
#include "common/Raii.h"
#include "l10n/Catalogues.h"
#include "library/LibraryUnits.h"

#include <string>

namespace vx::init {
namespace {

std::u16string CatalogueFolder;  // the catalogue folder found at start-up
UniqueHandle InstanceMutex;      // held, never waited on, while the library is loaded

// Runs one start-up or shut-down step; a failing step never keeps the others from running.
template <typename Step>
void RunStep(Step&& step) noexcept {
    try {
        step();
    } catch (...) {
    }
}

void Startup(HINSTANCE module) {
    RunStep([] { monitors::CreateMonitorTable(); });
    RunStep([] {
        CatalogueFolder = l10n::MessagesFolder();
        l10n::LoadL10NResources(CatalogueFolder);
    });
    // Opens the existing mutex when another host process holds it; the result is not checked.
    RunStep([] { InstanceMutex.reset(::CreateMutexW(nullptr, FALSE, L"Vistaplex")); });
    RunStep([module] { timer::CreateTimerForm(module); });
    ::DisableThreadLibraryCalls(module);
}

void Shutdown() {
    // Windows still carrying the guard must not call into the unloaded library.
    guard::ReleaseAllGuards();
    RunStep([] { timer::FreeTimerForm(); });
    InstanceMutex.reset();
    RunStep([] {
        l10n::FreeL10NResources();
        CatalogueFolder.clear();
    });
    RunStep([] { monitors::FreeMonitorTable(); });
}

}  // namespace
}  // namespace vx::init

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    // A failing step never stops the host from loading or unloading the library.
    if (reason == DLL_PROCESS_ATTACH) vx::init::Startup(module);
    if (reason == DLL_PROCESS_DETACH) vx::init::Shutdown();
    return TRUE;
}

VX_EXPORT void InitializeVistaplex() {}
VX_EXPORT void ShutdownVistaplex() {}
