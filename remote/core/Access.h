#pragma once
// The remote control's access rules: the credentials and where a request carries them, the Host and
// Origin checks, the lock-out after wrong tokens, the request limits, and the count of browsers
// that use the server. Portable: the server feeds in header values and times.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::remote {

using Clock = std::chrono::steady_clock;

// Limits of one request and of the server.
// The request line, and the header fields after it, each at most this (else 431).
inline constexpr std::size_t kMaxHeaderBytes = 8 * 1024;
inline constexpr std::size_t kMaxBodyBytes = 4 * 1024;    // else 413
inline constexpr std::chrono::seconds kRequestTime{10};   // to send one request, or idle between two
inline constexpr std::size_t kMaxConnections = 32;        // more are answered 503 and closed
// A browser opens up to six connections to one server; more from one address are refused.
inline constexpr std::size_t kMaxConnectionsPerAddress = 8;
// Places that only addresses with a valid session recently may take, so that strangers filling
// the server cannot shut out the paired phone.
inline constexpr std::size_t kConnectionsKeptForSessions = 8;
// What a connection's read buffer may hold: one request, head and body, at most.
inline constexpr std::size_t kMaxRequestBytes = 2 * kMaxHeaderBytes + kMaxBodyBytes;
inline constexpr std::uint16_t kDefaultPort = 8780;

// Wrong tokens: this many from one address within the window lock it out for the lock time.
inline constexpr std::size_t kWrongTokensForLockOut = 10;
inline constexpr std::chrono::seconds kWrongTokenWindow{60};
inline constexpr std::chrono::seconds kLockOutTime{60};
// An address that presented a valid session this recently is not locked out: another page open
// in the same browser must not lock its user out.
inline constexpr std::chrono::seconds kTrustedTime{10 * 60};

inline constexpr std::string_view kCookieName = "vxremote";

// The token: 128 bits as 32 lower-case hexadecimal digits.
inline constexpr std::size_t kTokenBytes = 16;
std::string TokenText(const std::array<std::uint8_t, kTokenBytes>& bits);
bool IsTokenText(std::string_view text);

// Equality that takes the same time wherever the texts differ (the time depends on the
// length of `expected` only).
bool ConstantTimeEquals(std::string_view given, std::string_view expected);

// The key of "Authorization: Bearer <key>" (scheme without regard to case); nothing for any
// other form.
std::optional<std::string_view> BearerToken(std::string_view authorization);
// The value of the first cookie named vxremote in a Cookie header.
std::optional<std::string_view> CookieToken(std::string_view cookie);
// The Set-Cookie value that keeps a session id in the browser for the session's life.
std::string SessionCookie(std::string_view session);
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
    std::size_t Size() const { return records_.size(); }

private:
    struct Record {
        std::vector<Clock::time_point> wrong;  // within the window, oldest first
        std::optional<Clock::time_point> lockedUntil;
    };
    void Forget(Clock::time_point now);
    std::map<std::string, Record> records_;
};

// Browsers that use the server: addresses with an authorised request in the last `window`.
class ActiveClients {
public:
    static constexpr std::chrono::seconds kWindow{5};
    static constexpr std::size_t kMaxAddresses = 4096;
    explicit ActiveClients(std::chrono::seconds window = kWindow) : window_(window) {}
    void Seen(const std::string& address, Clock::time_point now);
    bool Contains(const std::string& address, Clock::time_point now) const;
    std::size_t Count(Clock::time_point now);

private:
    std::chrono::seconds window_;
    std::map<std::string, Clock::time_point> lastSeen_;
};

// The open connections by address: at most kMaxConnections in all and
// kMaxConnectionsPerAddress from one address, the last kConnectionsKeptForSessions places for
// addresses with a session. Not locked: used on one thread only (see ConnectionPlace).
class ConnectionCount {
public:
    // Takes a place for a new connection; false when it is to be refused.
    bool Admit(const std::string& address, bool hasSession);
    // Whether the address holds its whole share.
    bool AddressFull(const std::string& address) const;
    // A place for a connection with a valid credential that takes a stranger's place: counted
    // at once, the stranger's is given back when its connection has gone.
    void Take(const std::string& address);
    void Release(const std::string& address);
    std::size_t Total() const { return total_; }

private:
    std::map<std::string, std::size_t> perAddress_;
    std::size_t total_ = 0;
};

// A connection's place in the count, given back when the connection goes. A connection goes on
// whichever thread lets go of it last (a worker's answer may be the last to hold it), so the
// place is handed back through `post`, which runs the release on the thread that counts.
class ConnectionPlace {
public:
    using Post = std::function<void(std::function<void()> release)>;
    ConnectionPlace(ConnectionCount& count, std::string address, Post post)
        : count_(count), address_(std::move(address)), post_(std::move(post)) {}
    ~ConnectionPlace() {
        post_([count = &count_, address = std::move(address_)] { count->Release(address); });
    }
    ConnectionPlace(const ConnectionPlace&) = delete;
    ConnectionPlace& operator=(const ConnectionPlace&) = delete;

private:
    ConnectionCount& count_;
    std::string address_;
    Post post_;
};

}  // namespace vx::remote
