#pragma once
// The run-length compression of VBA project streams (the dir stream and every module's source),
// written as the format's own compressor describes it step by step, so that the same input always
// gives the same bytes. Portable.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vx::package {

using Bytes = std::vector<std::uint8_t>;

// A compressed container: the signature byte 0x01, then one chunk per 4096 input bytes. A chunk
// whose tokens would not fit in 4096 bytes is stored raw (flag 0); text never comes to that.
Bytes OvbaCompress(std::span<const std::uint8_t> data);

// The container's content, or nothing when it is malformed (wrong signature or chunk signature,
// a copy token reaching before its chunk, a chunk cut short).
std::optional<Bytes> OvbaDecompress(std::span<const std::uint8_t> container);

// How many chunks of a container are stored raw, or nothing when it is malformed.
std::optional<std::size_t> OvbaRawChunkCount(std::span<const std::uint8_t> container);

}  // namespace vx::package
