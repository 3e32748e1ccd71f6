#include "common/WinProduct.h"

#include "common/WinText.h"

#include <windows.h>
#include <shlobj.h>

namespace vx::product {

std::u16string CreateSettingsFolder(const std::u16string& base) {
    const std::u16string folder = SettingsFolderBelow(base);
    if (!folder.empty()) ::SHCreateDirectoryExW(nullptr, AsWide(folder), nullptr);
    return folder;
}

}  // namespace vx::product
