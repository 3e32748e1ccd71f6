// The library frame: start-up when the host loads the library and shut-down, in reverse order,
// when it unloads it; the two exports that the add-in may call and that do nothing.
#include "common/ExportAbi.h"
#include "common/Raii.h"
#include "l10n/Catalogues.h"
#include "library/LibraryUnits.h"

#include <string>

namespace vx::init {
namespace {

std::u16string CatalogueFolder;  // the catalogue folder found at start-up
UniqueHandle InstanceMutex;      // held, never waited on, while the library is loaded

void Startup(HINSTANCE module) {
    monitors::CreateMonitorTable();

    CatalogueFolder = l10n::MessagesFolder();
    l10n::LoadL10NResources(CatalogueFolder);
    // Opens the existing mutex when another host process holds it; the result is not checked.
    InstanceMutex.reset(::CreateMutexW(nullptr, FALSE, L"Vistaplex"));
    timer::CreateTimerForm(module);

    ::DisableThreadLibraryCalls(module);
}

void Shutdown() {
    // Windows still carrying the guard must not call into the unloaded library.
    guard::ReleaseAllGuards();
    timer::FreeTimerForm();
    InstanceMutex.reset();
    l10n::FreeL10NResources();
    CatalogueFolder.clear();

    monitors::FreeMonitorTable();
}

}  // namespace
}  // namespace vx::init

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    try {
        if (reason == DLL_PROCESS_ATTACH) vx::init::Startup(module);
        if (reason == DLL_PROCESS_DETACH) vx::init::Shutdown();
    } catch (...) {
        // A failing step never stops the host from loading or unloading the library.
    }
    return TRUE;
}

VX_EXPORT void InitializeVistaplex() {}
VX_EXPORT void ShutdownVistaplex() {}
