// The server's decision for a request head: the order of the access rules, the public and the
// protected routes, and the lock-out as requests see it.
#include "remote/core/Router.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::remote;
using namespace std::chrono_literals;

const std::string kToken = "00112233445566778899aabbccddeeff";
const std::string kWrong = "ffeeddccbbaa99887766554433221100";
const std::string kCookie = "vxremote=" + kToken;
const std::string kWrongCookie = "vxremote=" + kWrong;
const std::string kBearer = "Bearer " + kToken;
const std::string kWrongBearer = "Bearer " + kWrong;
const std::string kPairQuery = "/?token=" + kToken;
const std::string kWrongQuery = "/?token=" + kWrong;

Router MakeRouter() { return Router(kToken, {"127.0.0.1", "localhost"}, 8780); }

struct Case {
    const char* name;
    std::string method;
    std::string target;
    std::optional<std::string> host;  // nothing: "127.0.0.1:8780"; "-": no Host header
    std::optional<std::string> origin;
    std::optional<std::string> authorization;
    std::optional<std::string> cookie;
    Route expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

RequestHead Head(const Case& c) {
    RequestHead head{c.method, c.target, {}, {}, {}, {}, "10.0.0.5"};
    static const std::string kServer = "127.0.0.1:8780";
    if (!c.host) head.host = kServer;
    else if (*c.host != "-") head.host = *c.host;
    if (c.origin) head.origin = *c.origin;
    if (c.authorization) head.authorization = *c.authorization;
    if (c.cookie) head.cookie = *c.cookie;
    return head;
}

Route Refused(unsigned status) { return Route{Action::Refuse, status, {}, 0}; }
Route To(Action action, unsigned status = 200) { return Route{action, status, {}, 0}; }
// The answer also expires the session cookie.
Route Cleared(Route route) {
    route.clearSession = true;
    return route;
}

class RouterTable : public testing::TestWithParam<Case> {};

TEST_P(RouterTable, Decides) {
    Router router = MakeRouter();
    EXPECT_EQ(router.Decide(Head(GetParam()), Clock::time_point{}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RouterTable,
    testing::Values(
        // Host first: even the public files need a Host that names the server.
        Case{"no_host", "GET", "/", "-", {}, {}, {}, Refused(421)},
        Case{"foreign_host", "GET", "/page/index.html", "evil.example:8780", {}, {}, {}, Refused(421)},
        Case{"foreign_host_with_token", "GET", "/api/status", "evil.example", {}, kBearer, {}, Refused(421)},
        Case{"localhost", "GET", "/", "localhost:8780", {}, {}, kCookie, To(Action::IndexPage)},
        // The pairing and the two pages.
        Case{"pair_page", "GET", "/", {}, {}, {}, {}, To(Action::PairPage)},
        Case{"index_by_cookie", "GET", "/", {}, {}, {}, kCookie, To(Action::IndexPage)},
        Case{"index_by_bearer", "GET", "/", {}, {}, kBearer, {}, To(Action::IndexPage)},
        Case{"pair_page_for_wrong_cookie", "GET", "/", {}, {}, {}, kWrongCookie, Cleared(To(Action::PairPage))},
        Case{"pairing_address", "GET", kPairQuery, {}, {}, {}, {}, To(Action::SetSession, 303)},
        Case{"wrong_pairing_address", "GET", kWrongQuery, {}, {}, {}, {}, To(Action::PairPage, 401)},
        Case{"post_root", "POST", "/", {}, {}, {}, kCookie, Refused(405)},
        // Public files and texts.
        Case{"page_file", "GET", "/page/pair.html", {}, {}, {}, {}, Route{Action::PageFile, 200, "pair.html", 0}},
        Case{"missing_page_file", "GET", "/page/nothing.js", {}, {}, {}, {}, Refused(404)},
        Case{"page_file_traversal", "GET", "/page/../index.html", {}, {}, {}, {}, Refused(404)},
        Case{"texts", "GET", "/api/texts", {}, {}, {}, {}, To(Action::Texts)},
        Case{"post_texts", "POST", "/api/texts", {}, {}, {}, {}, Refused(405)},
        Case{"unknown_path", "GET", "/admin", {}, {}, {}, kCookie, Refused(404)},
        // The API needs the token.
        Case{"status_without_token", "GET", "/api/status", {}, {}, {}, {}, Refused(401)},
        Case{"status_wrong_token", "GET", "/api/status", {}, {}, kWrongBearer, {}, Refused(401)},
        Case{"status_stale_cookie", "GET", "/api/status", {}, {}, {}, kWrongCookie, Cleared(Refused(401))},
        Case{"status_basic_auth", "GET", "/api/status", {}, {}, "Basic " + kToken, {}, Refused(401)},
        Case{"status_bearer_beats_cookie", "GET", "/api/status", {}, {}, kWrongBearer, kCookie, Refused(401)},
        Case{"status", "GET", "/api/status", {}, {}, kBearer, {}, To(Action::Status)},
        Case{"status_by_cookie", "GET", "/api/status", {}, {}, {}, kCookie, To(Action::Status)},
        Case{"monitors", "GET", "/api/monitors", {}, {}, {}, kCookie, To(Action::Monitors)},
        Case{"snapshot", "GET", "/api/monitors/2/snapshot", {}, {}, {}, kCookie, Route{Action::Snapshot, 200, {}, 2}},
        Case{"snapshot_zero", "GET", "/api/monitors/0/snapshot", {}, {}, {}, kCookie, Refused(404)},
        Case{"snapshot_leading_zero", "GET", "/api/monitors/01/snapshot", {}, {}, {}, kCookie, Refused(404)},
        Case{"snapshot_huge", "GET", "/api/monitors/99999999999/snapshot", {}, {}, {}, kCookie, Refused(404)},
        Case{"snapshot_sign", "GET", "/api/monitors/-1/snapshot", {}, {}, {}, kCookie, Refused(404)},
        Case{"snapshot_without_token", "GET", "/api/monitors/1/snapshot", {}, {}, {}, {}, Refused(401)},
        Case{"unknown_api_without_token", "GET", "/api/nothing", {}, {}, {}, {}, Refused(401)},
        Case{"unknown_api", "GET", "/api/nothing", {}, {}, {}, kCookie, Refused(404)},
        Case{"command", "POST", "/api/command", {}, {}, {}, kCookie, To(Action::Command)},
        Case{"command_by_get", "GET", "/api/command", {}, {}, {}, kCookie, Refused(405)},
        Case{"command_without_token", "POST", "/api/command", {}, {}, {}, {}, Refused(401)},
        // Origin: a POST from another site is refused before the token is looked at.
        Case{"command_own_origin", "POST", "/api/command", {}, "http://127.0.0.1:8780", {}, kCookie, To(Action::Command)},
        Case{"command_foreign_origin", "POST", "/api/command", {}, "http://evil.example", {}, kCookie, Refused(403)},
        Case{"command_null_origin", "POST", "/api/command", {}, "null", {}, kCookie, Refused(403)},
        Case{"get_with_foreign_origin", "GET", "/api/status", {}, "http://evil.example", {}, kCookie, To(Action::Status)}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(RouterLockOut, TenWrongTokensLockTheAddressOutOfEverythingForAMinute) {
    Router router = MakeRouter();
    const Clock::time_point start{};
    const std::string wrongCookie = kWrongCookie;
    RequestHead wrong{"GET", "/api/status", std::string_view("127.0.0.1:8780"), {}, {}, std::string_view(wrongCookie), "10.0.0.9"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(router.Decide(wrong, start + i * 1s).status, 401u) << i;
    RequestHead right = wrong;
    right.cookie = std::string_view(kCookie);
    EXPECT_EQ(router.Decide(right, start + 10s).status, 429u) << "even the right token";
    RequestHead page{"GET", "/page/index.html", std::string_view("127.0.0.1:8780"), {}, {}, {}, "10.0.0.9"};
    EXPECT_EQ(router.Decide(page, start + 10s).status, 429u);
    RequestHead other = right;
    other.client = "10.0.0.10";
    EXPECT_EQ(router.Decide(other, start + 10s), To(Action::Status)) << "other addresses go on";
    EXPECT_EQ(router.Decide(right, start + 69s), To(Action::Status)) << "a minute after the tenth";
}

TEST(RouterLockOut, WrongPairingAddressesAndStaleCookiesCountToo) {
    Router router = MakeRouter();
    const Clock::time_point start{};
    const std::string query = kWrongQuery;
    const std::string cookie = kWrongCookie;
    for (int i = 0; i < 5; ++i)
        router.Decide(RequestHead{"GET", query, std::string_view("127.0.0.1:8780"), {}, {}, {}, "10.0.0.9"}, start);
    for (int i = 0; i < 5; ++i)
        router.Decide(RequestHead{"GET", "/", std::string_view("127.0.0.1:8780"), {}, {}, std::string_view(cookie), "10.0.0.9"}, start);
    EXPECT_EQ(router.Decide(RequestHead{"GET", "/", std::string_view("127.0.0.1:8780"), {}, {}, {}, "10.0.0.9"}, start).status, 429u);
}

TEST(RouterBrowsers, CountsAddressesWithAuthorisedRequests) {
    Router router = MakeRouter();
    const Clock::time_point start{};
    const std::string cookie = kCookie;
    for (const char* client : {"10.0.0.1", "10.0.0.2", "10.0.0.1"})
        router.Decide(RequestHead{"GET", "/api/status", std::string_view("127.0.0.1:8780"), {}, {}, std::string_view(cookie), client}, start);
    router.Decide(RequestHead{"GET", "/api/status", std::string_view("127.0.0.1:8780"), {}, {}, {}, "10.0.0.3"}, start);
    EXPECT_EQ(router.ConnectedBrowsers(start + 1s), 2u);
    EXPECT_EQ(router.ConnectedBrowsers(start + 10s), 0u);
}

}  // namespace
