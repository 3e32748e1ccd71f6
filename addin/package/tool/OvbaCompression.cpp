#include "addin/package/tool/OvbaCompression.h"

#include <algorithm>

namespace vx::package {
namespace {

constexpr std::size_t kChunkSize = 4096;
constexpr std::size_t kMaxCompressedChunk = 4098;  // header and data

// The number of bits of a copy token that hold the offset, at this distance from the chunk's
// start: at least 4, and enough for the whole distance.
unsigned OffsetBitCount(std::size_t distanceFromChunkStart) {
    unsigned bits = 4;
    while ((std::size_t{1} << bits) < distanceFromChunkStart) ++bits;
    return bits;
}

std::size_t MaximumCopyLength(unsigned offsetBits) { return (0xFFFFu >> offsetBits) + 3; }

struct ChunkWriter {
    std::span<const std::uint8_t> input;
    std::size_t chunkStart;
    std::size_t chunkEnd;
    Bytes& out;

    // Longest earlier match within the chunk; on equal lengths the nearest one wins.
    std::pair<std::size_t, std::size_t> Match(std::size_t current) const {
        std::size_t bestLength = 0, bestCandidate = 0;
        for (std::size_t candidate = current; candidate-- > chunkStart;) {
            std::size_t length = 0;
            while (current + length < chunkEnd && input[current + length] == input[candidate + length]) ++length;
            if (length > bestLength) {
                bestLength = length;
                bestCandidate = candidate;
            }
        }
        if (bestLength < 3) return {0, 0};
        const unsigned bits = OffsetBitCount(current - chunkStart);
        return {current - bestCandidate, std::min(bestLength, MaximumCopyLength(bits))};
    }

    // Writes the chunk at the end of out; returns false when it had to be stored raw.
    bool Write() {
        const std::size_t headerAt = out.size();
        out.resize(out.size() + 2);
        const std::size_t compressedEnd = headerAt + kMaxCompressedChunk;
        std::size_t current = chunkStart;
        while (current < chunkEnd && out.size() < compressedEnd) {
            const std::size_t flagAt = out.size();
            out.push_back(0);
            std::uint8_t flags = 0;
            for (unsigned token = 0; token < 8; ++token) {
                if (current >= chunkEnd || out.size() >= compressedEnd) break;
                const auto [offset, length] = Match(current);
                if (offset != 0) {
                    if (out.size() + 1 >= compressedEnd) {
                        out.resize(compressedEnd);  // no room: the chunk goes raw below
                        break;
                    }
                    const unsigned bits = OffsetBitCount(current - chunkStart);
                    const auto copyToken = static_cast<std::uint16_t>(((offset - 1) << (16 - bits)) | (length - 3));
                    out.push_back(static_cast<std::uint8_t>(copyToken & 0xFF));
                    out.push_back(static_cast<std::uint8_t>(copyToken >> 8));
                    flags = static_cast<std::uint8_t>(flags | (1u << token));
                    current += length;
                } else {
                    out.push_back(input[current]);
                    ++current;
                }
            }
            out[flagAt] = flags;
        }
        bool compressed = true;
        if (current < chunkEnd) {
            // Raw chunk: the 4096 input bytes as they are, padded with zeros after the last one.
            out.resize(headerAt + 2);
            out.insert(out.end(), input.begin() + static_cast<std::ptrdiff_t>(chunkStart),
                       input.begin() + static_cast<std::ptrdiff_t>(chunkEnd));
            out.resize(headerAt + kMaxCompressedChunk, 0);
            compressed = false;
        }
        const std::size_t size = out.size() - headerAt;
        const auto header = static_cast<std::uint16_t>((size - 3) | 0x3000u | (compressed ? 0x8000u : 0u));
        out[headerAt] = static_cast<std::uint8_t>(header & 0xFF);
        out[headerAt + 1] = static_cast<std::uint8_t>(header >> 8);
        return compressed;
    }
};

// Walks a container; calls onChunk(compressed, data span) for each chunk. False when malformed.
template <typename OnChunk>
bool ForEachChunk(std::span<const std::uint8_t> container, OnChunk&& onChunk) {
    if (container.empty() || container[0] != 0x01) return false;
    std::size_t at = 1;
    while (at < container.size()) {
        if (container.size() - at < 2) return false;
        const std::uint16_t header = static_cast<std::uint16_t>(container[at] | (container[at + 1] << 8));
        if (((header >> 12) & 0x7) != 0x3) return false;
        const std::size_t size = (header & 0x0FFFu) + 3;
        const bool compressed = (header & 0x8000u) != 0;
        if (!compressed && size != kMaxCompressedChunk) return false;
        // The last chunk of a container may be shorter than its header says only when compressed.
        const std::size_t end = std::min(at + size, container.size());
        if (!compressed && end != at + size) return false;
        if (!onChunk(compressed, container.subspan(at + 2, end - at - 2))) return false;
        at = end;
    }
    return true;
}

bool DecompressChunk(std::span<const std::uint8_t> data, Bytes& out) {
    const std::size_t chunkStart = out.size();
    std::size_t at = 0;
    while (at < data.size()) {
        const std::uint8_t flags = data[at++];
        for (unsigned token = 0; token < 8 && at < data.size(); ++token) {
            if ((flags & (1u << token)) == 0) {
                out.push_back(data[at++]);
                continue;
            }
            if (data.size() - at < 2) return false;
            const std::uint16_t copyToken = static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
            at += 2;
            const unsigned bits = OffsetBitCount(out.size() - chunkStart);
            const std::size_t length = (copyToken & (0xFFFFu >> bits)) + 3;
            const std::size_t offset = (copyToken >> (16 - bits)) + 1;
            if (offset > out.size() - chunkStart) return false;
            for (std::size_t i = 0; i < length; ++i) out.push_back(out[out.size() - offset]);
        }
    }
    return out.size() - chunkStart <= kChunkSize;
}

}  // namespace

Bytes OvbaCompress(std::span<const std::uint8_t> data) {
    Bytes out{0x01};
    for (std::size_t chunkStart = 0; chunkStart < data.size(); chunkStart += kChunkSize) {
        ChunkWriter{data, chunkStart, std::min(chunkStart + kChunkSize, data.size()), out}.Write();
    }
    return out;
}

std::optional<Bytes> OvbaDecompress(std::span<const std::uint8_t> container) {
    Bytes out;
    const bool ok = ForEachChunk(container, [&](bool compressed, std::span<const std::uint8_t> data) {
        if (compressed) return DecompressChunk(data, out);
        out.insert(out.end(), data.begin(), data.end());
        return true;
    });
    if (!ok) return std::nullopt;
    return out;
}

std::optional<std::size_t> OvbaRawChunkCount(std::span<const std::uint8_t> container) {
    std::size_t raw = 0;
    const bool ok = ForEachChunk(container, [&](bool compressed, std::span<const std::uint8_t>) {
        if (!compressed) ++raw;
        return true;
    });
    if (!ok) return std::nullopt;
    return raw;
}

}  // namespace vx::package
