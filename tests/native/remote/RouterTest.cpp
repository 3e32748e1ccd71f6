// The server's decision for a request head: the order of the access rules, the routing table
// with its one authorisation step, pairing for a session, and the lock-out as requests see it.
#include "remote/core/Router.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::remote;
using namespace std::chrono_literals;

const std::string kToken = "00112233445566778899aabbccddeeff";
const std::string kSession = "0123456789abcdef0123456789abcdef";
const std::string kWrong = "ffeeddccbbaa99887766554433221100";
const std::string kCookie = "vxremote=" + kSession;
const std::string kWrongCookie = "vxremote=" + kWrong;
const std::string kKey = "8899aabbccddeeff0011223344556677";  // a controller's
const std::string kTokenCookie = "vxremote=" + kToken;  // the pairing token is no session
const std::string kKeyCookie = "vxremote=" + kKey;      // nor is a key
const std::string kBearer = "Bearer " + kKey;
const std::string kTokenBearer = "Bearer " + kToken;    // nor is the token a key
const std::string kSessionBearer = "Bearer " + kSession;  // nor a session
const std::string kWrongBearer = "Bearer " + kWrong;
const std::string kJson = "application/json";
const WallClock::time_point kPaired = WallClock::time_point{} + 1000h;

// A pairing with one browser and one controller, and ids 01010101..., 02020202... for new
// sessions.
struct PairedRouter {
    explicit PairedRouter(WallClock::time_point wallNow = kPaired)
        : pairing(PairingState{kToken,
                               {Device{DeviceKind::Browser, kSession, "Safari, iPhone", kPaired, kPaired},
                                Device{DeviceKind::Controller, kKey, "Lighting desk", kPaired, kPaired}}},
                  [this] {
                      Pairing::Bits bits{};
                      bits.fill(++made);
                      return std::optional<Pairing::Bits>(bits);
                  }),
          router(pairing, {"127.0.0.1", "localhost"}, 8780, [this] { return wall; }),
          wall(wallNow) {}
    std::uint8_t made = 0;
    Pairing pairing;
    Router router;
    WallClock::time_point wall;
};

struct Case {
    const char* name;
    std::string method;
    std::string target;
    std::optional<std::string> host;  // nothing: "127.0.0.1:8780"; "-": no Host header
    std::optional<std::string> origin;
    std::optional<std::string> authorization;
    std::optional<std::string> cookie;
    Route expected;
    std::optional<std::string> contentType = kJson;
    std::optional<std::string> fetchSite = {};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

RequestHead Head(const Case& c) {
    RequestHead head{c.method, c.target, {}, {}, {}, {}, "10.0.0.5", {}, {}};
    static const std::string kServer = "127.0.0.1:8780";
    if (!c.host) head.host = kServer;
    else if (*c.host != "-") head.host = *c.host;
    if (c.origin) head.origin = *c.origin;
    if (c.authorization) head.authorization = *c.authorization;
    if (c.cookie) head.cookie = *c.cookie;
    if (c.contentType) head.contentType = *c.contentType;
    if (c.fetchSite) head.fetchSite = *c.fetchSite;
    return head;
}

RequestHead Request(std::string_view method, std::string_view target, std::string client,
                    std::optional<std::string_view> cookie = {}, std::optional<std::string_view> fetchSite = {}) {
    RequestHead head{method, target, std::string_view("127.0.0.1:8780"), {}, {}, cookie, std::move(client), {}, {}};
    head.contentType = std::string_view(kJson);
    head.fetchSite = fetchSite;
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
    PairedRouter paired;
    EXPECT_EQ(paired.router.Decide(Head(GetParam()), Clock::time_point{}), GetParam().expected);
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
        Case{"master_token_is_no_session", "GET", "/", {}, {}, {}, kTokenCookie, Cleared(To(Action::PairPage))},
        Case{"key_is_no_session", "GET", "/api/status", {}, {}, {}, kKeyCookie, Cleared(Refused(401))},
        Case{"token_is_no_key", "GET", "/api/status", {}, {}, kTokenBearer, {}, Refused(401)},
        Case{"token_is_no_key_for_commands", "POST", "/api/command", {}, {}, kTokenBearer, {}, Refused(401)},
        Case{"token_is_no_key_for_events", "GET", "/api/events", {}, {}, kTokenBearer, {}, Refused(401)},
        Case{"session_is_no_key", "GET", "/api/status", {}, {}, kSessionBearer, {}, Refused(401)},
        Case{"command_by_key", "POST", "/api/command", {}, {}, kBearer, {}, To(Action::Command)},
        Case{"token_in_query_is_not_taken", "GET", "/?token=" + kToken, {}, {}, {}, {}, To(Action::PairPage)},
        Case{"token_in_query_of_api", "GET", "/api/status?token=" + kToken, {}, {}, {}, {}, Refused(401)},
        Case{"post_root", "POST", "/", {}, {}, {}, kCookie, Refused(405)},
        // Pairing: the token in a JSON body, from this server's own page.
        Case{"pair", "POST", "/api/pair", {}, {}, {}, {}, To(Action::Pair)},
        Case{"pair_own_origin", "POST", "/api/pair", {}, "http://127.0.0.1:8780", {}, {}, To(Action::Pair)},
        Case{"pair_foreign_origin", "POST", "/api/pair", {}, "http://evil.example", {}, {}, Refused(403)},
        Case{"pair_not_json", "POST", "/api/pair", {}, {}, {}, {}, Refused(415), "text/plain"},
        Case{"pair_by_get", "GET", "/api/pair", {}, {}, {}, {}, Refused(405)},
        // Public files and texts.
        Case{"page_file", "GET", "/page/pair.html", {}, {}, {}, {}, Route{Action::PageFile, 200, "pair.html", 0}},
        Case{"missing_page_file", "GET", "/page/nothing.js", {}, {}, {}, {}, Refused(404)},
        Case{"page_file_traversal", "GET", "/page/../index.html", {}, {}, {}, {}, Refused(404)},
        Case{"texts", "GET", "/api/texts", {}, {}, {}, {}, To(Action::Texts)},
        Case{"api_description", "GET", "/api/openapi.json", {}, {}, {}, {}, To(Action::ApiDescription)},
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
        Case{"shows", "GET", "/api/shows", {}, {}, {}, kCookie, To(Action::Shows)},
        Case{"shows_without_session", "GET", "/api/shows", {}, {}, {}, {}, Refused(401)},
        Case{"shows_by_post", "POST", "/api/shows", {}, {}, {}, kCookie, Refused(405)},
        Case{"events", "GET", "/api/events", {}, {}, kBearer, {}, To(Action::Events)},
        Case{"events_without_session", "GET", "/api/events", {}, {}, {}, {}, Refused(401)},
        Case{"events_stale_cookie", "GET", "/api/events", {}, {}, {}, kWrongCookie, Cleared(Refused(401))},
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
        Case{"command_by_master_token_cookie", "POST", "/api/command", {}, {}, {}, kTokenCookie, Cleared(Refused(401))},
        // A command comes as JSON, and only as JSON.
        Case{"command_json_with_charset", "POST", "/api/command", {}, {}, {}, kCookie, To(Action::Command),
             "Application/JSON; charset=utf-8"},
        Case{"command_form", "POST", "/api/command", {}, {}, {}, kCookie, Refused(415), "application/x-www-form-urlencoded"},
        Case{"command_text", "POST", "/api/command", {}, {}, {}, kCookie, Refused(415), "text/plain"},
        Case{"command_no_type", "POST", "/api/command", {}, {}, {}, kCookie, Refused(415), std::nullopt},
        Case{"command_json_like", "POST", "/api/command", {}, {}, {}, kCookie, Refused(415), "application/jsonx"},
        Case{"command_not_json_without_session", "POST", "/api/command", {}, {}, {}, {}, Refused(401), "text/plain"},
        // Origin: a POST from another site is refused before the token is looked at.
        Case{"command_own_origin", "POST", "/api/command", {}, "http://127.0.0.1:8780", {}, kCookie, To(Action::Command)},
        Case{"command_foreign_origin", "POST", "/api/command", {}, "http://evil.example", {}, kCookie, Refused(403)},
        Case{"command_null_origin", "POST", "/api/command", {}, "null", {}, kCookie, Refused(403)},
        Case{"get_with_foreign_origin", "GET", "/api/status", {}, "http://evil.example", {}, kCookie, To(Action::Status)}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(RouterLockOut, TenWrongTokensLockAnAddressWithoutASessionOutOfEverythingForAMinute) {
    PairedRouter paired;
    Router& router = paired.router;
    const Clock::time_point start{};
    RequestHead wrong = Request("GET", "/api/status", "10.0.0.9", kWrongCookie);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(router.Decide(wrong, start + i * 1s).status, 401u) << i;
    const RequestHead right = Request("GET", "/api/status", "10.0.0.9", kCookie);
    EXPECT_EQ(router.Decide(right, start + 10s).status, 429u) << "not even a right one is looked at";
    EXPECT_EQ(router.Decide(Request("GET", "/page/index.html", "10.0.0.9"), start + 10s).status, 429u);
    EXPECT_EQ(router.Decide(Request("GET", "/", "10.0.0.9"), start + 10s), To(Action::LockedPage, 429))
        << "the pairing page says why";
    EXPECT_EQ(router.Decide(Request("GET", "/api/status", "10.0.0.10", kCookie), start + 10s), To(Action::Status))
        << "other addresses go on";
    EXPECT_EQ(router.Decide(right, start + 69s), To(Action::Status)) << "a minute after the tenth";
}

TEST(RouterLockOut, WrongPairingTokensAndStaleCookiesCountToo) {
    PairedRouter paired;
    Router& router = paired.router;
    const Clock::time_point start{};
    const RequestHead pair = Request("POST", "/api/pair", "10.0.0.9");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(router.Pair(pair, kWrong, "", start).status, 401u);
    EXPECT_EQ(router.Pair(pair, std::nullopt, "", start).status, 401u) << "a body without a token";
    for (int i = 0; i < 5; ++i) router.Decide(Request("GET", "/", "10.0.0.9", kWrongCookie), start);
    EXPECT_EQ(router.Decide(Request("GET", "/", "10.0.0.9"), start).status, 429u);
}

// Requests that another site's page makes the browser send (or a script that claims so) are not
// counted towards the lock-out, so that a web page cannot lock the user's browser out: their
// credentials, right or wrong, are never looked at. They get the pages as any visitor does, and a
// 403 for the rest, so the header cannot be used to guess tokens without limit.
TEST(RouterLockOut, RequestsFromAnotherSiteAreRefusedBeforeAnyCredentialIsLookedAt) {
    PairedRouter paired;
    Router& router = paired.router;
    const Clock::time_point start{};
    for (const char* site : {"cross-site", "same-site"}) {
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(router.Decide(Request("GET", "/", "10.0.0.9", kWrongCookie, site), start), To(Action::PairPage));
            EXPECT_EQ(router.Decide(Request("GET", "/api/status", "10.0.0.9", kWrongCookie, site), start).status, 403u);
            EXPECT_EQ(router.Decide(Request("POST", "/api/pair", "10.0.0.9", {}, site), start), Refused(403));
        }
        EXPECT_EQ(router.Decide(Request("GET", "/api/status", "10.0.0.9", kCookie, site), start), Refused(403))
            << "a right session is not looked at either";
        EXPECT_EQ(router.Decide(Request("GET", "/", "10.0.0.9", kCookie, site), start), To(Action::PairPage));
        RequestHead byKey = Request("POST", "/api/command", "10.0.0.9", {}, site);
        byKey.authorization = kBearer;
        EXPECT_EQ(router.Decide(byKey, start), Refused(403));
        EXPECT_EQ(router.Decide(Request("GET", "/page/pair.js", "10.0.0.9", {}, site), start),
                  (Route{Action::PageFile, 200, "pair.js", 0}));
    }
    EXPECT_EQ(router.Decide(Request("GET", "/", "10.0.0.9"), start), To(Action::PairPage)) << "nothing was counted";
    EXPECT_EQ(router.Decide(Request("GET", "/api/status", "10.0.0.9", kCookie, "same-origin"), start), To(Action::Status));
    EXPECT_EQ(router.Decide(Request("GET", "/api/status", "10.0.0.9", kCookie, "none"), start), To(Action::Status));
}

// The paired phone is not locked out by wrong pairing attempts from its own address (another
// page, another browser on it, a shared address), for as long as its session was seen recently.
TEST(RouterLockOut, AnAddressWithARecentSessionIsNotLockedOut) {
    PairedRouter paired;
    Router& router = paired.router;
    const Clock::time_point start{};
    EXPECT_EQ(router.Decide(Request("GET", "/api/status", "10.0.0.9", kCookie), start), To(Action::Status));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(router.Pair(Request("POST", "/api/pair", "10.0.0.9"), kWrong, "", start + 1s).status, 401u);
        EXPECT_EQ(router.Decide(Request("GET", "/api/status", "10.0.0.9", kWrongCookie), start + 1s).status, 401u);
    }
    EXPECT_EQ(router.Decide(Request("GET", "/api/status", "10.0.0.9", kCookie), start + 2s), To(Action::Status));
    EXPECT_EQ(router.Decide(Request("GET", "/", "10.0.0.9"), start + 2s), To(Action::PairPage)) << "no lock at all";
    // Ten minutes without the session: wrong tokens count again.
    const Clock::time_point later = start + 2s + kTrustedTime;
    for (int i = 0; i < 10; ++i) router.Pair(Request("POST", "/api/pair", "10.0.0.9"), kWrong, "", later);
    EXPECT_EQ(router.Decide(Request("GET", "/", "10.0.0.9"), later), To(Action::LockedPage, 429));
}

TEST(RouterPairing, TheRightTokenOpensASessionOfItsOwnThatTheCookieThenCarries) {
    PairedRouter paired;
    Router& router = paired.router;
    const Clock::time_point start{};
    const PairOutcome outcome = router.Pair(Request("POST", "/api/pair", "10.0.0.7"), kToken,
                                            "Mozilla/5.0 (Linux; Android 14) Chrome/126.0 Mobile Safari/537.36", start);
    ASSERT_EQ(outcome.status, 200u);
    EXPECT_EQ(outcome.session, "01010101010101010101010101010101");
    EXPECT_NE(outcome.session, kToken);
    const std::string cookie = "vxremote=" + outcome.session;
    EXPECT_EQ(router.Decide(Request("GET", "/", "10.0.0.7", cookie), start), To(Action::IndexPage));
    const std::vector<Device> devices = paired.pairing.State().devices;
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[2].name, "Chrome, Android");
    EXPECT_EQ(devices[2].kind, DeviceKind::Browser);
    // Revoked alone: that browser is back at pairing, told to drop its cookie; the other goes on.
    paired.pairing.Revoke(outcome.session);
    EXPECT_EQ(router.Decide(Request("GET", "/", "10.0.0.7", cookie), start + 1s), Cleared(To(Action::PairPage)));
    EXPECT_EQ(router.Decide(Request("GET", "/api/status", "10.0.0.8", kCookie), start + 1s), To(Action::Status));
}

TEST(RouterPairing, ANewTokenEndsEverySessionAndTheOldTokenOpensNone) {
    PairedRouter paired;
    Router& router = paired.router;
    ASSERT_TRUE(paired.pairing.Renew());
    EXPECT_EQ(router.Decide(Request("GET", "/", "10.0.0.8", kCookie), {}), Cleared(To(Action::PairPage)));
    EXPECT_EQ(router.Pair(Request("POST", "/api/pair", "10.0.0.8"), kToken, "", {}).status, 401u);
    EXPECT_EQ(router.Pair(Request("POST", "/api/pair", "10.0.0.8"), paired.pairing.Token(), "", {}).status, 200u);
    RequestHead byKey = Request("GET", "/api/status", "10.0.0.8");
    byKey.authorization = kBearer;
    EXPECT_EQ(router.Decide(byKey, {}), To(Action::Status)) << "a controller's key was never made from the token";
}

// A one-time code pairs once, within its minute; a used or late one is a wrong token and counts
// towards the lock-out.
TEST(RouterPairing, AOneTimeCodeOpensOneSessionOnceAndLateOrAgainCountsAsWrong) {
    PairedRouter paired;
    Router& router = paired.router;
    const Clock::time_point start = Clock::time_point{} + 1h;
    const std::string code = *paired.pairing.NewOneTimeCode(start);
    const PairOutcome outcome = router.Pair(Request("POST", "/api/pair", "127.0.0.1"), code, "", start + 30s);
    ASSERT_EQ(outcome.status, 200u);
    EXPECT_EQ(router.Decide(Request("GET", "/", "127.0.0.1", "vxremote=" + outcome.session), start + 30s), To(Action::IndexPage));
    EXPECT_EQ(router.Pair(Request("POST", "/api/pair", "10.0.0.5"), code, "", start + 31s).status, 401u);
    const std::string late = *paired.pairing.NewOneTimeCode(start);
    EXPECT_EQ(router.Pair(Request("POST", "/api/pair", "10.0.0.5"), late, "", start + Pairing::kOneTimeCodeLife).status, 401u);
    for (int i = 0; i < 8; ++i) router.Pair(Request("POST", "/api/pair", "10.0.0.5"), kWrong, "", start + 61s);
    EXPECT_EQ(router.Decide(Request("GET", "/", "10.0.0.5"), start + 61s), To(Action::LockedPage, 429))
        << "the used and the late code counted as wrong tokens";
    EXPECT_EQ(router.Pair(Request("POST", "/api/pair", "10.0.0.8"), kToken, "", start + 61s).status, 200u)
        << "the token still pairs";
}

// A session ends thirty days after pairing however often it is used (a copied cookie replayed
// now and then must not live on); a controller's key holds until it is revoked.
TEST(RouterPairing, ASessionEndsThirtyDaysAfterPairingWhateverItsUseAndAKeyOnlyWhenRevoked) {
    PairedRouter paired;
    const auto status = [&](const std::string& cookie, const std::optional<std::string>& authorization = {}) {
        RequestHead head = Request("GET", "/api/status", "10.0.0.8", cookie.empty() ? std::nullopt : std::optional<std::string_view>(cookie));
        if (authorization) head.authorization = *authorization;
        return paired.router.Decide(head, {});
    };
    for (const auto used : {1h, 24h * 10, 24h * 20, 24h * 29}) {
        paired.wall = kPaired + used;
        EXPECT_EQ(status(kCookie), To(Action::Status)) << used.count();
    }
    paired.wall = kPaired + Pairing::kSessionLife - 1s;
    EXPECT_EQ(status(kCookie), To(Action::Status));
    paired.wall = kPaired + Pairing::kSessionLife;
    EXPECT_EQ(status(kCookie), Cleared(Refused(401))) << "used the day before, still thirty days after pairing";
    paired.wall = kPaired + 10 * Pairing::kSessionLife;
    EXPECT_EQ(status({}, kBearer), To(Action::Status)) << "a key does not expire";
    const std::vector<Device> devices = paired.pairing.State().devices;
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].kind, DeviceKind::Controller);
    paired.pairing.Revoke(kKey);
    EXPECT_EQ(status({}, kBearer), Refused(401));
}

// The server keeps a connection open only after a request with a valid session or key.
TEST(RouterTable, TellsWhetherTheRequestCarriedAValidCredential) {
    PairedRouter paired;
    const struct {
        std::optional<std::string> cookie, authorization;
        bool authorised;
    } cases[] = {{kCookie, {}, true}, {{}, kBearer, true}, {kWrongCookie, {}, false}, {{}, kTokenBearer, false}, {{}, {}, false}};
    for (const auto& c : cases) {
        RequestHead head = Request("GET", "/page/pair.js", "10.0.0.8");
        if (c.cookie) head.cookie = *c.cookie;
        if (c.authorization) head.authorization = *c.authorization;
        bool authorised = !c.authorised;
        paired.router.Decide(head, {}, authorised);
        EXPECT_EQ(authorised, c.authorised) << c.cookie.value_or("") << c.authorization.value_or("");
    }
}

// Taking a stranger's place counts at once; the stranger's is given back when it has gone.
TEST(ConnectionCount, AConnectionWithASessionTakesAPlaceBeyondTheLimit) {
    ConnectionCount count;
    for (int a = 0; count.Admit("10.0.0." + std::to_string(a / 8), false);) ++a;
    EXPECT_TRUE(count.AddressFull("10.0.0.0"));
    EXPECT_FALSE(count.AddressFull("10.0.9.9"));
    count.Take("10.0.9.9");
    EXPECT_EQ(count.Total(), kMaxConnections - kConnectionsKeptForSessions + 1);
    count.Release("10.0.0.0");
    EXPECT_EQ(count.Total(), kMaxConnections - kConnectionsKeptForSessions);
}

TEST(RouterBrowsers, CountsAddressesWithAuthorisedRequests) {
    PairedRouter paired;
    Router& router = paired.router;
    const Clock::time_point start{};
    for (const char* client : {"10.0.0.1", "10.0.0.2", "10.0.0.1"}) router.Decide(Request("GET", "/api/status", client, kCookie), start);
    router.Decide(Request("GET", "/api/status", "10.0.0.3"), start);
    EXPECT_EQ(router.ConnectedBrowsers(start + 1s), 2u);
    EXPECT_EQ(router.ConnectedBrowsers(start + 10s), 0u);
    EXPECT_TRUE(router.HasSession("10.0.0.1", start + 10s));
    EXPECT_FALSE(router.HasSession("10.0.0.3", start + 10s));
}

}  // namespace
