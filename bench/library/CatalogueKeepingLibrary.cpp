// A library that does at load only what answering from the catalogues as they were at load
// requires: it reads every catalogue file of the engine's catalogue folder into memory it keeps
// until it is unloaded. The floor for the engine library's load time.
#include "bench/support/CatalogueFiles.h"
#include "common/WinFile.h"
#include "common/WinText.h"
#include "l10n/Catalogues.h"

#include <windows.h>

#include <cstddef>
#include <new>
#include <string>
#include <vector>

namespace {

std::vector<std::string> keptCatalogues;

void KeepCatalogues() {
    const std::wstring folder = vx::ToWide(vx::l10n::MessagesFolder());
    if (folder.empty()) return;
    vx::bench::ForEachCatalogueFile(folder, [&](const std::wstring& name) {
        std::string bytes;
        if (vx::ReadWholeFile((folder + L"\\" + name).c_str(), FILE_SHARE_READ, bytes))
            keptCatalogues.push_back(std::move(bytes));
    });
}

}  // namespace

// What the library keeps, in bytes: the benchmark checks that it really read the catalogues.
extern "C" __declspec(dllexport) std::size_t KeptCatalogueBytes() {
    std::size_t total = 0;
    for (const std::string& bytes : keptCatalogues) total += bytes.size();
    return total;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        try {
            KeepCatalogues();
        } catch (const std::bad_alloc&) {
            // What could not be kept is left out, as the engine leaves out a file too large to hold.
        }
    } else if (reason == DLL_PROCESS_DETACH) {
        keptCatalogues.clear();
    }
    return TRUE;
}
