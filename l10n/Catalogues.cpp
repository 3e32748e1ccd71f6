// Catalogue folder and loading. Not built yet: no catalogue folder, nothing loaded.
#include "l10n/Catalogues.h"

#include "common/WinText.h"

#include <windows.h>
#include <shlobj.h>

namespace vx::l10n {
std::u16string ReadInstallPath() { return {}; }
std::u16string MessagesFolder() { return {}; }
void LoadL10NResources(const std::u16string&) {}
void FreeL10NResources() {}

std::u16string AppDataFolder() {
    wchar_t path[2048] = {};
    if (!::SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, FALSE)) return {};
    std::u16string folder = FromWide(path);
    while (!folder.empty() && folder.back() == u'\\') folder.pop_back();
    return folder;
}
}  // namespace vx::l10n
