#include "common/ShellFolders.h"

#include "common/WinText.h"

#include <windows.h>
#include <shlobj.h>

namespace vx {

std::u16string AppDataFolder() {
    wchar_t path[2048] = {};
    if (!::SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, FALSE)) return {};
    return FromWide(path);
}

}  // namespace vx
