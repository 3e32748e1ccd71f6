#pragma once
// The pairing secret, the sessions of paired browsers and the keys of controllers, one per
// device. A browser pairs once with the token and from then on presents its own random session
// id, never the token; a script or control surface presents a key made for it in the window. So
// one device can be revoked alone, and a session or key read off the network opens nothing
// else: the token itself only pairs. Portable and safe to use from the network thread and the
// window's thread at once; the program stores the state after every change.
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

enum class DeviceKind : std::uint8_t {
    Browser,     // paired with the token; presents its session in the cookie
    Controller,  // a key made in the window; presents it as "Authorization: Bearer <key>"
};

struct Device {
    DeviceKind kind = DeviceKind::Browser;
    std::string secret;  // the session id or the key: 32 lower-case hexadecimal digits
    std::string name;    // a browser's from its User-Agent, a controller's as typed; UTF-8 without controls
    WallClock::time_point paired;
    WallClock::time_point lastSeen;
    bool operator==(const Device&) const = default;
};

// The latest time a store may hold (the end of the year 2199): later ones are refused rather
// than overflow the clock's nanoseconds, which end in 2262.
inline constexpr std::chrono::seconds kLatestStoredTime{7258118399};

// What a store holds: the token and the paired devices.
struct PairingState {
    std::string token;
    std::vector<Device> devices;
    bool operator==(const PairingState&) const = default;
};

// One line per item: "token <hex>" first, then "session" (a browser) or "controller", the
// secret, the pairing time and the time last seen (seconds since 1970) and the name. Earlier
// versions wrote "device <session> <seconds last seen> <name>": read as a browser paired then.
std::string SerializePairing(const PairingState& state);
// Nothing when the text is not what SerializePairing writes (a malformed token or secret, or a
// time out of bounds included); devices beyond kMaxDevices are dropped.
std::optional<PairingState> ParsePairing(std::string_view text);

// A short name of the device and browser ("Safari, iPhone"); the User-Agent's first printable
// characters when neither is known.
std::string DeviceName(std::string_view userAgent);
// A controller's name as typed in the window: controls dropped, spaces trimmed, at most 48
// bytes of UTF-8 (whole characters); `fallback` when nothing is left.
std::string ControllerName(std::u16string_view typed, std::string_view fallback);

class Pairing {
public:
    using Bits = std::array<std::uint8_t, kTokenBytes>;
    using RandomBits = std::function<std::optional<Bits>()>;
    static constexpr std::size_t kMaxDevices = 64;
    // A browser's session ends this long after pairing, however often it is used (the cookie's
    // Max-Age too). A controller's key holds until it is revoked.
    static constexpr std::chrono::seconds kSessionLife{30 * 24 * 3600};
    // How often a device's "last seen" is written back (the page asks every second).
    static constexpr std::chrono::seconds kLastSeenStep{60};
    // A one-time pairing code (the control panel's, which the program hands to this computer's
    // browser itself) pairs once, within this time of being made.
    static constexpr std::chrono::seconds kOneTimeCodeLife{60};
    static constexpr std::size_t kMaxOneTimeCodes = 8;

    // `changed` is told (outside the lock) whenever the state to store or show changed.
    Pairing(PairingState state, RandomBits random, std::function<void()> changed = {});

    bool IsToken(std::string_view given) const;
    // A fresh one-time pairing code, kept in memory only (never stored, never shown): it can do
    // nothing but pair one browser once, within kOneTimeCodeLife. The oldest goes when
    // kMaxOneTimeCodes wait. Nothing when no random code can be had.
    std::optional<std::string> NewOneTimeCode(Clock::time_point now);
    // Whether the code is a live one-time code, which it then no longer is.
    bool RedeemOneTimeCode(std::string_view given, Clock::time_point now);
    // A new session for a browser that gave the right token. When kMaxDevices are paired, the
    // least recently seen browser goes (keys stay). Nothing when no random id can be had or
    // every place holds a key.
    std::optional<std::string> OpenSession(std::string_view userAgent, WallClock::time_point now);
    // A new key for a controller of that name (see ControllerName); the same limits.
    std::optional<std::string> AddController(std::string name, WallClock::time_point now);
    // Whether the secret is a live one of that kind; a live one is marked as seen now.
    bool Touch(DeviceKind kind, std::string_view secret, WallClock::time_point now);
    void Revoke(std::string_view secret);
    // A new token; every browser must pair again, and no one-time code waiting pairs any more.
    // Controllers keep their keys: the token was never part of them. False when no random token
    // can be had.
    bool Renew();

    PairingState State() const;
    std::string Token() const;

    void SetChanged(std::function<void()> changed);

private:
    void Changed();
    std::optional<std::string> Add(DeviceKind kind, std::string name, WallClock::time_point now);
    mutable std::mutex mutex_;
    PairingState state_;
    RandomBits random_;
    std::function<void()> changed_;
    struct OneTimeCode {
        std::string code;
        Clock::time_point made;
    };
    std::vector<OneTimeCode> oneTimeCodes_;  // oldest first
};

}  // namespace vx::remote
