#pragma once
// The OSC switch, port and allowed senders as the window leaves them, in the remote control's
// settings file (Remote.ini, section [Osc]: Enabled=1, Port=8781, Allowed=192.168.1.20,10.0.0.5).
#include <cstdint>
#include <string>
#include <vector>

namespace vx::remote {

struct StoredOsc {
    bool enabled = false;
    std::uint16_t port = 8781;
    std::vector<std::string> allowed;  // IPv4 addresses as written by Ipv4Address
    bool operator==(const StoredOsc&) const = default;
};

// What is stored; the defaults where nothing (or nothing readable) is. An entry of the list that
// is not an IPv4 address is left out.
StoredOsc ReadOscSettings();
void WriteOscSettings(const StoredOsc& settings);

}  // namespace vx::remote
