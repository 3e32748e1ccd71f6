#pragma once
// What the remote control's server does with a request, decided from its head alone: the Host
// check, one authorisation step and the lock-out, then the route from a table. Portable; the
// server carries out the decision.
#include "remote/core/Access.h"
#include "remote/core/Pairing.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx::remote {

// The parts of a request head that the decision needs; absent headers are nullopt.
struct RequestHead {
    std::string_view method;
    std::string_view target;
    std::optional<std::string_view> host;
    std::optional<std::string_view> origin;
    std::optional<std::string_view> authorization;
    std::optional<std::string_view> cookie;
    std::string client;  // the peer's address
    std::optional<std::string_view> contentType;
    std::optional<std::string_view> fetchSite;  // Sec-Fetch-Site
};

enum class Action : std::uint8_t {
    Refuse,         // answer `status` with no detail
    PairPage,       // the page that pairs a browser
    LockedPage,     // 429: the address is locked out, said in the user's language
    IndexPage,      // the control page
    PageFile,       // a file of the page folder by `file`
    Texts,          // the page's texts
    Pair,           // the token in the body for a session: Router::Pair
    Status,         // {"ok":true,"connections":N}
    Monitors,       // the monitor list
    Snapshot,       // the picture of monitor `monitor`
    Command,        // run the command in the body
    Shows,          // the shows' state from the add-in
    Events,         // the event stream
    ApiDescription, // the OpenAPI description of these routes
};

struct Route {
    Action action = Action::Refuse;
    unsigned status = 200;
    std::string file;     // PageFile
    int monitor = 0;      // Snapshot: 1-based, as the page numbers monitors
    // The request's cookie holds no live session (a revoked or stale pairing): the answer
    // expires it, so that the browser shows the pairing page instead of failing on.
    bool clearSession = false;
    bool operator==(const Route&) const = default;
};

enum class PathMatch : std::uint8_t {
    Exact,
    Prefix,    // the rest of the path names a page file
    Snapshot,  // "/api/monitors/<n>/snapshot"
};

// One row of the routing table. A request whose route needs a session and that presents none
// gets `withoutSession` instead (Refuse: 401).
struct RouteRule {
    std::string_view method;
    std::string_view path;
    PathMatch match;
    Action action;
    bool needsSession;
    Action withoutSession = Action::Refuse;
    bool jsonBody = false;  // the body must be application/json (else 415)
};

std::span<const RouteRule> RouteTable();

// The answer to POST /api/pair.
struct PairOutcome {
    unsigned status = 401;
    std::string session;  // 200: the new session's id, for the cookie
};

class Router {
public:
    using WallTime = std::function<WallClock::time_point()>;
    // `names`: what the Host header may name (addresses, "localhost", the machine name).
    Router(Pairing& pairing, std::vector<std::string> names, std::uint16_t port,
           WallTime wallTime = [] { return WallClock::now(); });

    // The order: Host (421), the lock-out (429) of an address without a recent session, a request
    // from another site (Sec-Fetch-Site other than same-origin or none: 403 unless it GETs a page,
    // whose credentials are then ignored), the credential, a POST's foreign Origin (403), the
    // route (404, 405, 415), and a session where the route needs one (401; a wrong credential
    // counts towards the lock-out).
    Route Decide(const RequestHead& request, Clock::time_point now);
    // The same, telling whether the request carried a valid session or key.
    Route Decide(const RequestHead& request, Clock::time_point now, bool& authorised);
    // A pairing request that Decide sent to Action::Pair, with the token or a one-time code
    // (used up) from its body (nothing when the body holds none): 200 and a new session, 401
    // (counted), or 500 when no session id can be made.
    PairOutcome Pair(const RequestHead& request, std::optional<std::string_view> token,
                     std::string_view userAgent, Clock::time_point now);

    void SetNames(std::vector<std::string> names) { names_ = std::move(names); }

    // Whether the credential that let a request in still holds: a revoked device's session or
    // key, or a session that a new pairing code ended, does not. For answers that last, such as
    // the event stream.
    bool StillAuthorised(const RequestHead& request) { return Check(request) == Credential::Valid; }

    // Addresses with an authorised request in the last few seconds.
    std::size_t ConnectedBrowsers(Clock::time_point now) { return active_.Count(now); }
    // Whether the address presented a valid session recently: it keeps a place among the
    // connections and cannot be locked out.
    bool HasSession(const std::string& address, Clock::time_point now) const { return trusted_.Contains(address, now); }

private:
    enum class Credential : std::uint8_t { None, Valid, Wrong };
    Credential Check(const RequestHead& request);
    void CountWrong(const RequestHead& request, Clock::time_point now);

    Pairing& pairing_;
    std::vector<std::string> names_;
    std::uint16_t port_;
    WallTime wallTime_;
    LockOut lockOut_;
    ActiveClients active_;
    ActiveClients trusted_{kTrustedTime};
};

}  // namespace vx::remote
