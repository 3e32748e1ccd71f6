#pragma once
// The file-system helpers that other parts of the library use as well.
#include "library/files/PathExistence.h"

#include <string>

namespace vx::files {

// Creates the folder together with every missing folder above it; a failure at any level
// leaves the folders below it uncreated and is not reported.
void ForceMkDir(const std::u16string& folder);

}  // namespace vx::files
