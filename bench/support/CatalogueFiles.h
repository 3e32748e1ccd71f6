#pragma once
// The catalogue files of a folder as the engine library finds them: every "*.lcl" that is not a
// folder, in the order the system lists them.
#include "common/Raii.h"

#include <windows.h>

#include <string>

namespace vx::bench {

// Calls `use` with the name of each catalogue file of the folder.
template <typename Use>
void ForEachCatalogueFile(const std::wstring& folder, Use use) {
    WIN32_FIND_DATAW found{};
    UniqueFindHandle search(::FindFirstFileW((folder + L"\\*.lcl").c_str(), &found));
    if (!search) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) use(std::wstring(found.cFileName));
    } while (::FindNextFileW(search.get(), &found));
}

}  // namespace vx::bench
