// The library frame: start-up when the host loads the library and shut-down, in reverse order,
// when it unloads it; the two exports that the add-in may call and that do nothing.
#include "library/VistaplxExports.h"
#include "common/Raii.h"
#include "l10n/Catalogues.h"
#include "library/LibraryLifetime.h"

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
    RunStep([] { timer::CreateTimerForm(); });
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

// The C runtime's entry point: it runs the static constructors, DllMain, and at detach the static
// destructors.
extern "C" BOOL WINAPI DllMainCRTStartup(HANDLE module, DWORD reason, LPVOID reserved);

// The library's entry point (set at link time), in front of the C runtime's. When the process is
// ending (detach with a non-null reserved argument), the loader lock is held, the host's other
// threads are gone and the whole address space goes away: nothing is torn down and nothing is
// freed, neither by the shut-down steps nor by static destructors, and windows that still carry
// the library's procedures find its state intact. FreeLibrary (reserved null) runs the full
// shut-down.
extern "C" BOOL WINAPI VistaplxEntryPoint(HANDLE module, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_DETACH && reserved != nullptr) return TRUE;
    return DllMainCRTStartup(module, reason, reserved);
}

void vx::body::InitializeVistaplex() {}
void vx::body::ShutdownVistaplex() {}
