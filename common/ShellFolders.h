#pragma once
// Folders the shell names, shared by the monitor table (its order file's folder) and the folder
// exports. The shell's headers stay in ShellFolders.cpp: they declare classes named like two of
// the library's exports (FileOpenDialog, FileSaveDialog).
#include <string>

namespace vx {

// The user's roaming application-data folder (CSIDL_APPDATA), as the shell gives it: no trailing
// separator except for a drive's root; empty when the shell cannot name it.
std::u16string AppDataFolder();
// The user's local (not roaming) application-data folder (CSIDL_LOCAL_APPDATA), the same way:
// for what belongs to this computer only.
std::u16string LocalAppDataFolder();

}  // namespace vx
