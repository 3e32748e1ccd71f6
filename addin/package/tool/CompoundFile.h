#pragma once
// A compound file writer: version 3, 512-byte sectors, streams under 4096 bytes in the mini
// stream (64-byte mini sectors), every storage's children in a red-black tree. Everything that
// could vary between runs (times, class identifiers, free space) is written as zeros or free
// markers, so the same streams give the same bytes. Portable.
#include <cstdint>
#include <string>
#include <vector>

namespace vx::package {

using Bytes = std::vector<std::uint8_t>;

struct CompoundStream {
    // Storage names from the root down, then the stream's name; ASCII, at most 31 characters
    // each. Storages are created as the paths name them.
    std::vector<std::string> path;
    Bytes data;
};

// The file's bytes; throws std::invalid_argument for an empty, too long or non-ASCII name, a
// name used twice in one storage, or a stream where a storage is needed.
Bytes BuildCompoundFile(const std::vector<CompoundStream>& streams);

// Directory order of names in one storage: shorter names first, then by upper-cased code units.
bool CompoundNameLess(const std::string& a, const std::string& b);

}  // namespace vx::package
