#include "remote/core/SnapshotVersions.h"

namespace vx::remote {

std::uint64_t PixelHash(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

bool PictureSlot::Fresh(Clock::time_point now) const { return copiedAt && now - *copiedAt < kPictureInterval; }

bool PictureSlot::Copied(std::uint64_t pixels, Clock::time_point now) {
    copiedAt = now;
    if (version != 0 && pixels == hash) return false;
    hash = pixels;
    ++version;
    return true;
}

std::string PictureSlot::ETag() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string tag(18, '"');
    for (int i = 0; i < 16; ++i) tag[static_cast<std::size_t>(1 + i)] = kDigits[(hash >> (60 - 4 * i)) & 0xF];
    return tag;
}

bool IfNoneMatchNames(std::string_view header, std::string_view etag) {
    const auto trim = [](std::string_view text) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        return text;
    };
    if (trim(header) == "*") return true;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = header.find(',', start);
        std::string_view entry = trim(header.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (entry.substr(0, 2) == "W/") entry.remove_prefix(2);
        if (!entry.empty() && entry == etag) return true;
        if (comma == std::string_view::npos) return false;
        start = comma + 1;
    }
}

}  // namespace vx::remote
