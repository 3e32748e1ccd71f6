#include "remote/core/Router.h"

#include "common/AsciiCase.h"
#include "remote/core/PageFiles.h"

#include <algorithm>

namespace vx::remote {
namespace {

constexpr unsigned kUnauthorized = 401, kNotFound = 404, kMethodNotAllowed = 405, kUnsupportedType = 415;

constexpr RouteRule kRoutes[] = {
    {"GET", "/", PathMatch::Exact, Action::IndexPage, true, Action::PairPage},
    {"GET", "/page/", PathMatch::Prefix, Action::PageFile, false},
    {"GET", "/api/texts", PathMatch::Exact, Action::Texts, false},
    {"GET", "/api/openapi.json", PathMatch::Exact, Action::ApiDescription, false},
    {"POST", "/api/pair", PathMatch::Exact, Action::Pair, false, Action::Refuse, true},
    {"GET", "/api/status", PathMatch::Exact, Action::Status, true},
    {"GET", "/api/monitors", PathMatch::Exact, Action::Monitors, true},
    {"GET", "/api/shows", PathMatch::Exact, Action::Shows, true},
    {"GET", "/api/events", PathMatch::Exact, Action::Events, true},
    {"GET", "/api/monitors/", PathMatch::Snapshot, Action::Snapshot, true},
    {"POST", "/api/command", PathMatch::Exact, Action::Command, true, Action::Refuse, true},
};

// Unknown paths under /api/ need a session before they are told apart from known ones.
constexpr RouteRule kUnknownApi{"", "/api/", PathMatch::Prefix, Action::Refuse, true};

Route Refuse(unsigned status) { return Route{Action::Refuse, status, {}, 0}; }

// The decimal monitor number of "/api/monitors/<n>/snapshot": 1 to 999, no sign, no leading zero.
std::optional<int> SnapshotMonitor(std::string_view path) {
    constexpr std::string_view kPrefix = "/api/monitors/", kSuffix = "/snapshot";
    if (path.size() <= kPrefix.size() + kSuffix.size() || !path.starts_with(kPrefix) || !path.ends_with(kSuffix))
        return std::nullopt;
    const std::string_view digits = path.substr(kPrefix.size(), path.size() - kPrefix.size() - kSuffix.size());
    if (digits.size() > 3 || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int number = 0;
    for (char c : digits) number = number * 10 + (c - '0');
    return number;
}

bool PathMatches(const RouteRule& rule, std::string_view path) {
    switch (rule.match) {
        case PathMatch::Exact: return path == rule.path;
        case PathMatch::Prefix: return path.starts_with(rule.path);
        case PathMatch::Snapshot: return SnapshotMonitor(path).has_value();
    }
    return false;
}

// "application/json", with parameters or not, in any case.
bool IsJsonType(std::optional<std::string_view> type) {
    if (!type) return false;
    std::string_view media = type->substr(0, type->find(';'));
    while (!media.empty() && (media.back() == ' ' || media.back() == '\t')) media.remove_suffix(1);
    while (!media.empty() && (media.front() == ' ' || media.front() == '\t')) media.remove_prefix(1);
    return EqualsIgnoringAsciiCase(media, "application/json");
}

// A request another site's page made the browser send (or a script that says so).
bool FromAnotherSite(const RequestHead& request) {
    return request.fetchSite && *request.fetchSite != "same-origin" && *request.fetchSite != "none";
}

// Whether the wrong credential came from the session cookie.
bool HoldsStaleCookie(const RequestHead& request) { return !request.authorization && request.cookie.has_value(); }

Route RouteOf(const RouteRule& rule, std::string_view path) {
    Route route{rule.action, 200, {}, 0};
    if (rule.action == Action::PageFile) {
        const std::string_view name = path.substr(rule.path.size());
        if (!FindPageFile(name)) return Refuse(kNotFound);
        route.file = std::string(name);
    }
    if (rule.action == Action::Snapshot) route.monitor = *SnapshotMonitor(path);
    return route;
}

}  // namespace

std::span<const RouteRule> RouteTable() { return kRoutes; }

Router::Router(Pairing& pairing, std::vector<std::string> names, std::uint16_t port, WallTime wallTime)
    : pairing_(pairing), names_(std::move(names)), port_(port), wallTime_(std::move(wallTime)) {}

Router::Credential Router::Check(const RequestHead& request) {
    if (request.authorization) {
        const std::optional<std::string_view> bearer = BearerToken(*request.authorization);
        // Only a controller's key: the pairing token pairs and opens nothing else.
        return bearer && pairing_.Touch(DeviceKind::Controller, *bearer, wallTime_()) ? Credential::Valid : Credential::Wrong;
    }
    if (!request.cookie) return Credential::None;
    const std::optional<std::string_view> session = CookieToken(*request.cookie);
    if (!session) return Credential::None;
    return pairing_.Touch(DeviceKind::Browser, *session, wallTime_()) ? Credential::Valid : Credential::Wrong;
}

void Router::CountWrong(const RequestHead& request, Clock::time_point now) { lockOut_.WrongToken(request.client, now); }

Route Router::Decide(const RequestHead& request, Clock::time_point now) {
    bool authorised = false;
    return Decide(request, now, authorised);
}

Route Router::Decide(const RequestHead& request, Clock::time_point now, bool& authorised) {
    authorised = false;
    if (!request.host || !HostNamesServer(*request.host, names_, port_)) return Refuse(421);
    const std::string_view path = request.target.substr(0, request.target.find('?'));
    // A locked address learns nothing, not even whether a credential is right.
    if (!trusted_.Contains(request.client, now) && lockOut_.Locked(request.client, now))
        return request.method == "GET" && path == "/" ? Route{Action::LockedPage, 429, {}, 0} : Refuse(429);
    // Another site's request is not counted towards the lock-out (a web page must not lock the
    // user's browser out), so no credential it carries is ever looked at: it may fetch the pages
    // as any visitor, and nothing else.
    if (FromAnotherSite(request)) {
        if (request.method != "GET" || path.starts_with("/api/")) return Refuse(403);
        RequestHead visitor = request;
        visitor.authorization.reset();
        visitor.cookie.reset();
        visitor.fetchSite.reset();
        return Decide(visitor, now);
    }
    const Credential credential = Check(request);
    authorised = credential == Credential::Valid;
    if (credential == Credential::Valid) {
        active_.Seen(request.client, now);
        trusted_.Seen(request.client, now);
    }
    if (request.method == "POST" && request.origin && !IsOwnOrigin(*request.origin, *request.host)) return Refuse(403);

    const RouteRule* pathRule = nullptr;
    const RouteRule* rule = nullptr;
    for (const RouteRule& candidate : kRoutes) {
        if (!PathMatches(candidate, path)) continue;
        if (!pathRule) pathRule = &candidate;
        if (candidate.method == request.method) {
            rule = &candidate;
            break;
        }
    }
    if (!pathRule && PathMatches(kUnknownApi, path)) pathRule = &kUnknownApi;
    if (!pathRule) return Refuse(kNotFound);

    // The one authorisation step.
    if (pathRule->needsSession && credential != Credential::Valid) {
        Route refused = rule ? Route{rule->withoutSession, rule->withoutSession == Action::Refuse ? kUnauthorized : 200, {}, 0}
                             : Refuse(kUnauthorized);
        if (credential == Credential::Wrong) {
            CountWrong(request, now);
            refused.clearSession = HoldsStaleCookie(request);
        }
        return refused;
    }
    if (pathRule == &kUnknownApi) return Refuse(kNotFound);
    if (!rule) return Refuse(kMethodNotAllowed);
    if (rule->jsonBody && !IsJsonType(request.contentType)) return Refuse(kUnsupportedType);
    return RouteOf(*rule, path);
}

PairOutcome Router::Pair(const RequestHead& request, std::optional<std::string_view> token, std::string_view userAgent,
                         Clock::time_point now) {
    if (!token || !(pairing_.IsToken(*token) || pairing_.RedeemOneTimeCode(*token, now))) {
        CountWrong(request, now);
        return PairOutcome{kUnauthorized, {}};
    }
    std::optional<std::string> session = pairing_.OpenSession(userAgent, wallTime_());
    if (!session) return PairOutcome{500, {}};
    active_.Seen(request.client, now);
    trusted_.Seen(request.client, now);
    return PairOutcome{200, std::move(*session)};
}

}  // namespace vx::remote
