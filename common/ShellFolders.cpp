#include "common/ShellFolders.h"

#include "common/WinText.h"

#include <windows.h>
#include <shlobj.h>

namespace vx {

namespace {

std::u16string ShellFolder(int folder) {
    wchar_t path[2048] = {};
    if (!::SHGetSpecialFolderPathW(nullptr, path, folder, FALSE)) return {};
    return FromWide(path);
}

}  // namespace

std::u16string AppDataFolder() { return ShellFolder(CSIDL_APPDATA); }
std::u16string LocalAppDataFolder() { return ShellFolder(CSIDL_LOCAL_APPDATA); }

}  // namespace vx
