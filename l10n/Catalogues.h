#pragma once
// Windows side of the catalogue unit: where the catalogues are and loading them into the
// process's catalogue list. Shared by the library and the four programs.
#include <string>

namespace vx::l10n {

// "InstallPath" of the product's key under HKLM (Product.h) in this process's registry view;
// empty when absent.
std::u16string ReadInstallPath();
// The catalogue folder: InstallPath, "\" unless present, "Messages"; empty without InstallPath.
std::u16string MessagesFolder();
// Loads every *.lcl catalogue of the folder into the process's catalogue list: each file is read
// now, and parsed when a lookup first needs it. Never fails.
void LoadL10NResources(const std::u16string& folder);
// Frees every loaded catalogue (library shut-down only).
void FreeL10NResources();

}  // namespace vx::l10n
