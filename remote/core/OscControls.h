#pragma once
// What the window's OSC controls hold: the switch, the port and the senders allowed besides
// loopback, as stored in the settings and as given on the command line for one run, and the
// last sender whose packets were dropped. Portable: the window shows it, the program asks it
// what to listen on and what to store.
#include "remote/core/Options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vx::remote {

inline constexpr std::uint16_t kDefaultOscPort = 8781;

// The switch, port and senders as the window leaves them in the settings.
struct StoredOsc {
    bool enabled = false;
    std::uint16_t port = kDefaultOscPort;
    std::vector<std::string> allowed;  // IPv4 addresses as written by Ipv4Address
    bool operator==(const StoredOsc&) const = default;
};

struct OscSender {
    std::string address;       // as written by Ipv4Address
    bool thisRunOnly = false;  // from --osc-allow: never stored
    bool operator==(const OscSender&) const = default;
};

enum class SenderAdded { Added, AlreadyListed, NotAnAddress };

class OscControls {
public:
    // --osc-port switches OSC on at its port and --osc-allow adds senders, for this run only.
    OscControls(StoredOsc stored, const RemoteOptions& options);

    bool Enabled() const { return enabled_; }
    std::uint16_t Port() const { return port_; }
    const std::vector<OscSender>& Senders() const { return senders_; }
    // Every listed sender's address, for the endpoint.
    std::vector<std::string> Allowed() const;
    // What the settings keep: what the user chose in the window, nothing given for this run.
    StoredOsc Stored() const;

    // The switch turned by the user, on at the port shown. A port other than the one in force
    // is the user's choice and is stored; the port of --osc-port is not.
    void SwitchOn(std::uint16_t port);
    void SwitchOff();
    // A sender typed by the user (an IPv4 address, spaces around it ignored).
    SenderAdded Add(std::u16string_view typed);
    // Removes the sender at this place of Senders(); false when there is none.
    bool Remove(std::size_t index);

private:
    bool enabled_;
    std::uint16_t port_;
    StoredOsc stored_;
    std::vector<OscSender> senders_;
};

}  // namespace vx::remote
