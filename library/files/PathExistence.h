#pragma once
// Existence tests that see through symbolic links and junctions (Windows).
#include "library/files/FileRules.h"

namespace vx::files {

// The path's attributes, or the error that reading them gave.
AttributeReading ReadAttributes(const wchar_t* path);

// Whether the path names an existing folder; a link (symbolic link or junction) counts when its
// target folder can be opened, and a path refused for another reason than its absence counts.
bool FolderExists(const wchar_t* path);

// Whether the path names an existing file that is not a folder; a link counts when its target
// file can be opened, and a file that others hold open counts.
bool FileExists(const wchar_t* path);

}  // namespace vx::files
