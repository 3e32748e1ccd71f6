#pragma once
// Writes a zip archive through minizip (zlib), deflated, with a fixed time stamp on every entry and
// the entries in the order given, so that the same content gives the same bytes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vx::package {

struct ZipEntry {
    std::string name;
    std::vector<std::uint8_t> data;
};

// Throws std::runtime_error when the file cannot be written.
void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);

}  // namespace vx::package
