#pragma once
// VistaplexRemote [--port N] [--lan] [--new-token] [--osc-port N] [--osc-allow ADDRESS]... [--control-panel].
// Portable.
#include "l10n/Message.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vx::remote {

struct RemoteOptions {
    std::uint16_t port = 8780;
    bool lan = false;       // every IPv4 interface as well as 127.0.0.1
    bool newToken = false;  // replace the stored token
    std::optional<std::uint16_t> oscPort;  // OSC on for this run, on this port
    std::vector<std::string> oscAllowed;   // OSC senders besides loopback for this run (IPv4)
    // Open the control panel in this computer's browser: the running remote's, else this one's.
    bool controlPanel = false;
    bool operator==(const RemoteOptions&) const = default;
};

// The options, or the message box to show instead: the usage for an unknown or incomplete
// argument or a port that is not an integer, the range message for one outside 1..65535.
std::variant<RemoteOptions, l10n::Message> ParseRemoteOptions(std::span<const std::u16string> arguments);

// The port when the text is an integer from 1 to 65535; nothing otherwise.
std::optional<std::uint16_t> PortNumber(const std::u16string& text);

// The text when it is an IPv4 address in dotted decimal ("192.168.1.20": four numbers 0 to 255,
// no leading zeros); nothing otherwise.
std::optional<std::string> Ipv4Address(std::u16string_view text);

}  // namespace vx::remote
