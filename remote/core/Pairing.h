#pragma once
// The pairing secret and the sessions of paired browsers, one per device. A browser pairs once
// with the token and from then on presents its own random session id, never the token, so one
// device can be revoked alone and a session read off the network opens nothing else. Portable
// and safe to use from the network thread and the window's thread at once; the program stores
// what Serialize() gives after every change.
#include "remote/core/Access.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::remote {

using WallClock = std::chrono::system_clock;

struct Device {
    std::string session;           // 32 lower-case hexadecimal digits
    std::string name;              // from the browser's User-Agent, printable ASCII
    WallClock::time_point lastSeen;
    bool operator==(const Device&) const = default;
};

// What a store holds: the token and the paired devices.
struct PairingState {
    std::string token;
    std::vector<Device> devices;
    bool operator==(const PairingState&) const = default;
};

// One line per item: "token <hex>" first, then "device <session> <seconds since 1970> <name>".
std::string SerializePairing(const PairingState& state);
// Nothing when the text is not what SerializePairing writes (a malformed token or session
// included); devices beyond kMaxDevices are dropped.
std::optional<PairingState> ParsePairing(std::string_view text);

// A short name of the device and browser ("Safari, iPhone"); the User-Agent's first printable
// characters when neither is known.
std::string DeviceName(std::string_view userAgent);

class Pairing {
public:
    using Bits = std::array<std::uint8_t, kTokenBytes>;
    using RandomBits = std::function<std::optional<Bits>()>;
    static constexpr std::size_t kMaxDevices = 64;
    static constexpr std::chrono::seconds kSessionLife{30 * 24 * 3600};  // the cookie's Max-Age too
    // How often a device's "last seen" is written back (the page asks every second).
    static constexpr std::chrono::seconds kLastSeenStep{60};

    // `changed` is told (outside the lock) whenever the state to store or show changed.
    Pairing(PairingState state, RandomBits random, std::function<void()> changed = {});

    bool IsToken(std::string_view given) const;
    // A new session for a browser that gave the right token; the least recently seen device
    // goes when kMaxDevices are paired. Nothing when no random id can be had.
    std::optional<std::string> OpenSession(std::string_view userAgent, WallClock::time_point now);
    // Whether the id is a live session; a live one is marked as seen now.
    bool Touch(std::string_view session, WallClock::time_point now);
    void Revoke(std::string_view session);
    // A new token; every device must pair again. False when no random token can be had.
    bool Renew();

    PairingState State() const;
    std::string Token() const;

    void SetChanged(std::function<void()> changed);

private:
    void Changed();
    mutable std::mutex mutex_;
    PairingState state_;
    RandomBits random_;
    std::function<void()> changed_;
};

}  // namespace vx::remote
