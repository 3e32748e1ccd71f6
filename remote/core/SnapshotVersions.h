#pragma once
// One picture per monitor, shared by every browser: the screen is copied at most twice a second
// per monitor however many browsers ask, the copy's pixels are hashed, and only a copy that
// differs from the last is encoded and gets a new version. The hash is the picture's ETag, so a
// browser that holds the picture is answered 304. Portable; the Windows side copies and encodes.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx::remote {

inline constexpr std::chrono::milliseconds kPictureInterval{500};

// 64-bit FNV-1a of the bytes.
std::uint64_t PixelHash(std::string_view bytes);

struct PictureSlot {
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> copiedAt;
    std::uint64_t hash = 0;
    std::uint64_t version = 0;  // 0: no picture yet; counts the changes

    // A copy younger than kPictureInterval serves every request.
    bool Fresh(Clock::time_point now) const;
    // Records a copy with this hash; true when it differs from the last (the caller then encodes
    // and keeps it).
    bool Copied(std::uint64_t pixels, Clock::time_point now);
    // "\"<16 hexadecimal digits>\"".
    std::string ETag() const;
};

// Whether an If-None-Match header names the ETag: "*", or a comma-separated list whose entries
// may be weak ("W/...").
bool IfNoneMatchNames(std::string_view header, std::string_view etag);

}  // namespace vx::remote
