#include "remote/core/Router.h"

#include "remote/core/PageFiles.h"

#include <algorithm>

namespace vx::remote {
namespace {

constexpr unsigned kUnauthorized = 401, kNotFound = 404, kMethodNotAllowed = 405;

Route Refuse(unsigned status) { return Route{Action::Refuse, status, {}, 0}; }

// The decimal monitor number of "/api/monitors/<n>/snapshot": 1 to 999, no sign, no leading zero.
std::optional<int> SnapshotMonitor(std::string_view path) {
    constexpr std::string_view kPrefix = "/api/monitors/", kSuffix = "/snapshot";
    if (path.size() <= kPrefix.size() + kSuffix.size() || path.substr(0, kPrefix.size()) != kPrefix ||
        path.substr(path.size() - kSuffix.size()) != kSuffix)
        return std::nullopt;
    const std::string_view digits = path.substr(kPrefix.size(), path.size() - kPrefix.size() - kSuffix.size());
    if (digits.size() > 3 || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int number = 0;
    for (char c : digits) number = number * 10 + (c - '0');
    return number;
}

// Whether the credential that Check found wrong came from the session cookie.
bool HoldsStaleCookie(const RequestHead& request) { return !request.authorization && request.cookie.has_value(); }

}  // namespace

Router::Router(std::string token, std::vector<std::string> names, std::uint16_t port)
    : token_(std::move(token)), names_(std::move(names)), port_(port) {}

Router::Credential Router::Check(const RequestHead& request) const {
    std::optional<std::string_view> given;
    if (request.authorization) given = BearerToken(*request.authorization).value_or(std::string_view("\n"));
    else if (request.cookie) given = CookieToken(*request.cookie);
    if (!given) return Credential::None;
    return ConstantTimeEquals(*given, token_) ? Credential::Valid : Credential::Wrong;
}

Route Router::Authorised(Credential credential, const RequestHead& request, Clock::time_point now, Route route) {
    if (credential == Credential::Valid) {
        active_.Seen(request.client, now);
        return route;
    }
    Route refused = Refuse(kUnauthorized);
    if (credential == Credential::Wrong) {
        lockOut_.WrongToken(request.client, now);
        refused.clearSession = HoldsStaleCookie(request);
    }
    return refused;
}

Route Router::Decide(const RequestHead& request, Clock::time_point now) {
    if (!request.host || !HostNamesServer(*request.host, names_, port_)) return Refuse(421);
    if (lockOut_.Locked(request.client, now)) return Refuse(429);
    const bool get = request.method == "GET", post = request.method == "POST";
    if (post && request.origin && !IsOwnOrigin(*request.origin, *request.host)) return Refuse(403);

    const std::size_t question = request.target.find('?');
    const std::string_view path = request.target.substr(0, question);
    const std::string_view query =
        question == std::string_view::npos ? std::string_view() : request.target.substr(question + 1);

    if (path == "/") {
        if (!get) return Refuse(kMethodNotAllowed);
        if (const auto token = QueryToken(query)) {
            if (ConstantTimeEquals(*token, token_)) {
                active_.Seen(request.client, now);
                return Route{Action::SetSession, 303, {}, 0};
            }
            lockOut_.WrongToken(request.client, now);
            return Route{Action::PairPage, kUnauthorized, {}, 0};
        }
        const Credential credential = Check(request);
        if (credential == Credential::Valid) {
            active_.Seen(request.client, now);
            return Route{Action::IndexPage, 200, {}, 0};
        }
        // A stale or guessed cookie must count like any wrong token: the two pages tell it apart.
        Route pair{Action::PairPage, 200, {}, 0};
        if (credential == Credential::Wrong) {
            lockOut_.WrongToken(request.client, now);
            pair.clearSession = HoldsStaleCookie(request);
        }
        return pair;
    }

    constexpr std::string_view kPagePrefix = "/page/";
    if (path.substr(0, kPagePrefix.size()) == kPagePrefix) {
        if (!get) return Refuse(kMethodNotAllowed);
        const std::string_view name = path.substr(kPagePrefix.size());
        if (!FindPageFile(name)) return Refuse(kNotFound);
        return Route{Action::PageFile, 200, std::string(name), 0};
    }

    if (path == "/api/texts") return get ? Route{Action::Texts, 200, {}, 0} : Refuse(kMethodNotAllowed);

    constexpr std::string_view kApiPrefix = "/api/";
    if (path.substr(0, kApiPrefix.size()) != kApiPrefix) return Refuse(kNotFound);
    const Credential credential = Check(request);
    if (credential != Credential::Valid) return Authorised(credential, request, now, {});

    Route route;
    if (path == "/api/status") route = get ? Route{Action::Status, 200, {}, 0} : Refuse(kMethodNotAllowed);
    else if (path == "/api/monitors") route = get ? Route{Action::Monitors, 200, {}, 0} : Refuse(kMethodNotAllowed);
    else if (path == "/api/shows") route = get ? Route{Action::Shows, 200, {}, 0} : Refuse(kMethodNotAllowed);
    else if (path == "/api/events") route = get ? Route{Action::Events, 200, {}, 0} : Refuse(kMethodNotAllowed);
    else if (path == "/api/command") route = post ? Route{Action::Command, 200, {}, 0} : Refuse(kMethodNotAllowed);
    else if (const auto monitor = SnapshotMonitor(path))
        route = get ? Route{Action::Snapshot, 200, {}, *monitor} : Refuse(kMethodNotAllowed);
    else route = Refuse(kNotFound);
    return Authorised(credential, request, now, route);
}

}  // namespace vx::remote
