#pragma once
// The OOXML package around a VBA project: the static parts of a folder (presentation, master,
// layout, theme, ribbon and its images, relationships), the project as ppt/vbaProject.bin and
// [Content_Types].xml made from the parts' names. Portable apart from reading the folder.
#include "addin/package/tool/ZipWriter.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vx::package {

enum class PackageKind { AddIn, MacroPresentation };

// The content type of the main part for each kind.
std::string MainContentType(PackageKind kind);

// The zip entries in their order: [Content_Types].xml first, then the parts sorted by name.
// Throws std::invalid_argument for a part whose content type is not known.
std::vector<ZipEntry> PackageEntries(PackageKind kind, const std::filesystem::path& partsFolder,
                                     const std::vector<std::uint8_t>& vbaProject);

}  // namespace vx::package
