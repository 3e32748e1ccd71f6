#pragma once
// VistaplexRemote [--port N] [--lan] [--new-token]. Portable.
#include "l10n/Message.h"

#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace vx::remote {

struct RemoteOptions {
    std::uint16_t port = 8780;
    bool lan = false;       // every IPv4 interface as well as 127.0.0.1
    bool newToken = false;  // replace the stored token
    bool operator==(const RemoteOptions&) const = default;
};

// The options, or the message box to show instead: the usage for an unknown or incomplete
// argument or a port that is not an integer, the range message for one outside 1..65535.
std::variant<RemoteOptions, l10n::Message> ParseRemoteOptions(std::span<const std::u16string> arguments);

}  // namespace vx::remote
