#pragma once
// Open Sound Control 1.0 packets over UDP, read strictly: a packet is a message or a bundle of
// packets, every part 4-byte aligned with zero padding, a type tag string always present, and
// only the types this program reads (i f s b T F N I). Anything else is malformed as a whole:
// nothing of it is acted on. Portable.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx::remote::osc {

// A datagram larger than this is not read: it would not cross an Ethernet link unfragmented.
inline constexpr std::size_t kMaxPacketBytes = 1500;
// Bundles inside bundles, at most this deep (the outermost counts).
inline constexpr int kMaxBundleDepth = 8;

struct Nil {
    bool operator==(const Nil&) const = default;
};
struct Impulse {  // "I", also called bang
    bool operator==(const Impulse&) const = default;
};
using Blob = std::vector<std::byte>;
using Argument = std::variant<std::int32_t, float, std::string, Blob, bool, Nil, Impulse>;

struct Message {
    std::string address;
    std::vector<Argument> arguments;
    bool operator==(const Message&) const = default;
};

// Why a packet was not read.
enum class DecodeError : std::uint8_t {
    Empty,
    Oversized,      // over kMaxPacketBytes
    Misaligned,     // a size that is not a multiple of 4
    Truncated,      // a part runs past the end
    BadString,      // no terminator, non-zero padding, or not UTF-8
    BadAddress,     // does not begin with "/"
    NoTypeTags,     // the type tag string is missing or does not begin with ","
    UnknownType,    // a type tag this codec does not read
    TrailingBytes,  // bytes after the last argument
    TooDeep,        // bundles nested deeper than kMaxBundleDepth
};

// The messages of a packet in order (a bundle's, depth first), or why it is malformed. Bundles'
// time tags are not kept: commands run when they arrive.
std::variant<std::vector<Message>, DecodeError> DecodePacket(std::span<const std::byte> packet);

// The packet of one message. Strings must hold no NUL byte.
std::vector<std::byte> EncodeMessage(const Message& message);

}  // namespace vx::remote::osc
