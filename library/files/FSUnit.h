#pragma once
// The file-system helpers that other units of the library use as well.
#include <string>

namespace vx::files {

// Whether the path names an existing folder; a link (symbolic link or junction) counts when its
// target folder can be opened, and a path refused for another reason than its absence counts.
bool FolderExists(const wchar_t* path);

// Whether the path names an existing file that is not a folder; a link counts when its target
// file can be opened, and a file that others hold open counts.
bool FileExists(const wchar_t* path);

// Creates the folder together with every missing folder above it; a failure at any level
// leaves the folders below it uncreated and is not reported.
void ForceMkDir(const std::u16string& folder);

}  // namespace vx::files
