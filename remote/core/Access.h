#pragma once
// The remote control's access rules: the token and where a request carries it, the Host and
// Origin checks, the lock-out after wrong tokens, the request limits, and the count of browsers
// that use the server. Portable: the server feeds in header values and times.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::remote {

using Clock = std::chrono::steady_clock;

// Limits of one request and of the server.
inline constexpr std::size_t kMaxHeaderBytes = 8 * 1024;  // request line and headers (else 431)
inline constexpr std::size_t kMaxBodyBytes = 4 * 1024;    // else 413
inline constexpr std::chrono::seconds kRequestTime{10};   // to send one request, or idle between two
inline constexpr std::size_t kMaxConnections = 32;        // more are answered 503 and closed
inline constexpr std::uint16_t kDefaultPort = 8780;

// Wrong tokens: this many from one address within the window lock it out for the lock time.
inline constexpr std::size_t kWrongTokensForLockOut = 10;
inline constexpr std::chrono::seconds kWrongTokenWindow{60};
inline constexpr std::chrono::seconds kLockOutTime{60};

inline constexpr std::string_view kCookieName = "vxremote";

// The token: 128 bits as 32 lower-case hexadecimal digits.
inline constexpr std::size_t kTokenBytes = 16;
std::string TokenText(const std::array<std::uint8_t, kTokenBytes>& bits);
bool IsTokenText(std::string_view text);

// Equality that takes the same time wherever the texts differ (the time depends on the
// length of `expected` only).
bool ConstantTimeEquals(std::string_view given, std::string_view expected);

// The token of "Authorization: Bearer <token>" (scheme without regard to case); nothing for any
// other form.
std::optional<std::string_view> BearerToken(std::string_view authorization);
// The value of the first cookie named vxremote in a Cookie header.
std::optional<std::string_view> CookieToken(std::string_view cookie);
// The value of the first "token=" parameter of a query string (after "?").
std::optional<std::string_view> QueryToken(std::string_view query);
// The Set-Cookie value that keeps the token in the browser.
std::string SessionCookie(std::string_view token);
// The Set-Cookie value that makes the browser drop the session cookie.
std::string ExpiredSessionCookie();

// The Host header names this server: one of the names (addresses, "localhost", the machine
// name) with ":" and the port, or without a port when the port is 80. Names compare without
// regard to ASCII case.
bool HostNamesServer(std::string_view host, const std::vector<std::string>& names, std::uint16_t port);
// An Origin header that is this server's own origin: "http://" and the Host header's value.
bool IsOwnOrigin(std::string_view origin, std::string_view host);

// Addresses that sent too many wrong tokens. Memory stays bounded: at most kMaxAddresses
// addresses are remembered, and quiet ones are forgotten first.
class LockOut {
public:
    static constexpr std::size_t kMaxAddresses = 4096;
    bool Locked(const std::string& address, Clock::time_point now) const;
    // Records a wrong token; true when it locks the address out.
    bool WrongToken(const std::string& address, Clock::time_point now);

private:
    struct Record {
        std::vector<Clock::time_point> wrong;  // within the window, oldest first
        std::optional<Clock::time_point> lockedUntil;
    };
    void Forget(Clock::time_point now);
    std::map<std::string, Record> records_;
};

// Browsers that use the server: addresses with an authorised request in the last few seconds
// (the page asks for its status and thumbnails about once a second).
class ActiveClients {
public:
    static constexpr std::chrono::seconds kWindow{5};
    static constexpr std::size_t kMaxAddresses = 4096;
    void Seen(const std::string& address, Clock::time_point now);
    std::size_t Count(Clock::time_point now);

private:
    std::map<std::string, Clock::time_point> lastSeen_;
};

}  // namespace vx::remote
