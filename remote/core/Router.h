#pragma once
// What the remote control's server does with a request, decided from its head alone: the
// access rules of Access.h applied in a fixed order, then the route. Portable; the server
// carries out the decision.
#include "remote/core/Access.h"

#include <cstdint>
#include <optional>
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
};

enum class Action : std::uint8_t {
    Refuse,         // answer `status` with no detail
    PairPage,       // the page that asks for the token (status 200, or 401 after a wrong token)
    IndexPage,      // the control page
    SetSession,     // 303 to "/" with the session cookie
    PageFile,       // a file of the page folder by `file`
    Texts,          // the page's texts
    Status,         // {"ok":true,"connections":N}
    Monitors,       // the monitor list
    Snapshot,       // the picture of monitor `monitor`
    Command,        // run the command in the body
    Shows,          // the shows' state from the add-in
    Events,         // the event stream
};

struct Route {
    Action action = Action::Refuse;
    unsigned status = 200;
    std::string file;     // PageFile
    int monitor = 0;      // Snapshot: 1-based, as the page numbers monitors
    // The request's cookie holds a wrong token (a stale pairing): the answer expires it, so that
    // a browser reloading the pairing page does not lock itself out.
    bool clearSession = false;
    bool operator==(const Route&) const = default;
};

class Router {
public:
    // `names`: what the Host header may name (addresses, "localhost", the machine name).
    Router(std::string token, std::vector<std::string> names, std::uint16_t port);

    // The order: Host (421), lock-out (429), a POST's foreign Origin (403), then the route;
    // /api/* except /api/texts needs the token (401; a wrong one counts towards the lock-out).
    Route Decide(const RequestHead& request, Clock::time_point now);

    // Addresses with an authorised request in the last few seconds.
    std::size_t ConnectedBrowsers(Clock::time_point now) { return active_.Count(now); }

private:
    enum class Credential : std::uint8_t { None, Valid, Wrong };
    Credential Check(const RequestHead& request) const;
    Route Authorised(Credential credential, const RequestHead& request, Clock::time_point now, Route route);

    std::string token_;
    std::vector<std::string> names_;
    std::uint16_t port_;
    LockOut lockOut_;
    ActiveClients active_;
};

}  // namespace vx::remote
