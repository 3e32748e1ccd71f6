// The remote control's access rules as tables: token text, constant-time comparison, where a
// request carries its token, the Host and Origin checks, the lock-out and the browser count.
#include "remote/core/Access.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vx::remote;
using namespace std::chrono_literals;

TEST(Token, IsThirtyTwoLowerCaseHexDigits) {
    std::array<std::uint8_t, kTokenBytes> bits{};
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<std::uint8_t>(i * 17 + 1);
    const std::string token = TokenText(bits);
    EXPECT_EQ(token, "0112233445566778899aabbccddeef00");
    EXPECT_TRUE(IsTokenText(token));
    for (const char* bad : {"", "0112233445566778899aabbccddeeff", "0112233445566778899aabbccddeeff00",
                            "0112233445566778899AABBCCDDEEFF0", "0112233445566778899aabbccddeefg"})
        EXPECT_FALSE(IsTokenText(bad)) << bad;
}

TEST(Token, ComparesWholeTexts) {
    const std::string token = "00112233445566778899aabbccddeeff";
    EXPECT_TRUE(ConstantTimeEquals(token, token));
    for (const std::string& other : {std::string(), token.substr(0, 31), token + "0", std::string("1") + token.substr(1),
                                     token.substr(0, 31) + "e", std::string(32, '\0')})
        EXPECT_FALSE(ConstantTimeEquals(other, token)) << other;
}

struct HeaderCase {
    const char* header;
    std::optional<std::string_view> token;
};

TEST(Token, IsReadFromTheAuthorizationHeader) {
    const HeaderCase cases[] = {{"Bearer abc", "abc"},    {"bearer abc", "abc"},  {"BEARER  abc ", "abc"},
                                {"Bearer", std::nullopt}, {"Bearer ", std::nullopt}, {"Basic abc", std::nullopt},
                                {"Bearerabc", std::nullopt}, {"Bearer a b", std::nullopt}, {"", std::nullopt}};
    for (const HeaderCase& c : cases) EXPECT_EQ(BearerToken(c.header), c.token) << c.header;
}

TEST(Token, IsReadFromTheSessionCookie) {
    const HeaderCase cases[] = {{"vxremote=abc", "abc"},
                                {"a=1; vxremote=abc; b=2", "abc"},
                                {"a=1;vxremote=abc", "abc"},
                                {"vxremote=\"abc\"", "abc"},
                                {"vxremote=first; vxremote=second", "first"},
                                {"xvxremote=abc", std::nullopt},
                                {"vxremotes=abc", std::nullopt},
                                {"vxremote", std::nullopt},
                                {"", std::nullopt},
                                {"vxremote=", ""}};
    for (const HeaderCase& c : cases) EXPECT_EQ(CookieToken(c.header), c.token) << c.header;
}

TEST(Token, SessionCookieIsHttpOnlyStrictForTheWholeSiteAndThirtyDays) {
    EXPECT_EQ(SessionCookie("abc"), "vxremote=abc; Max-Age=2592000; HttpOnly; SameSite=Strict; Path=/");
}

struct HostCase {
    const char* host;
    std::uint16_t port;
    bool accepted;
};

TEST(Host, MustNameTheServerWithItsPort) {
    const std::vector<std::string> names{"127.0.0.1", "localhost", "stage-pc", "192.168.1.20"};
    const HostCase cases[] = {
        {"127.0.0.1:8780", 8780, true},   {"localhost:8780", 8780, true},    {"LocalHost:8780", 8780, true},
        {"STAGE-PC:8780", 8780, true},    {"192.168.1.20:8780", 8780, true}, {"127.0.0.1", 8780, false},
        {"127.0.0.1:8781", 8780, false},  {"evil.example:8780", 8780, false}, {"localhost.evil:8780", 8780, false},
        {"127.0.0.1:80", 80, true},       {"127.0.0.1", 80, true},           {":8780", 8780, false},
        {"", 8780, false},                {"localhost:08780", 8780, false},  {"[::1]:8780", 8780, false},
    };
    for (const HostCase& c : cases) EXPECT_EQ(HostNamesServer(c.host, names, c.port), c.accepted) << c.host;
}

TEST(Origin, IsOwnOnlyForPlainHttpAndTheSameHost) {
    EXPECT_TRUE(IsOwnOrigin("http://127.0.0.1:8780", "127.0.0.1:8780"));
    EXPECT_TRUE(IsOwnOrigin("HTTP://LOCALHOST:8780", "localhost:8780"));
    EXPECT_FALSE(IsOwnOrigin("https://127.0.0.1:8780", "127.0.0.1:8780"));
    EXPECT_FALSE(IsOwnOrigin("http://evil.example", "127.0.0.1:8780"));
    EXPECT_FALSE(IsOwnOrigin("http://localhost:8780", "127.0.0.1:8780"));
    EXPECT_FALSE(IsOwnOrigin("null", "127.0.0.1:8780"));
    EXPECT_FALSE(IsOwnOrigin("http://127.0.0.1:8780/", "127.0.0.1:8780"));
}

TEST(LockOut, TenWrongTokensWithinAMinuteLockTheAddressForAMinute) {
    LockOut lockOut;
    const Clock::time_point start{};
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(lockOut.WrongToken("10.0.0.1", start + i * 5s));
    EXPECT_FALSE(lockOut.Locked("10.0.0.1", start + 50s));
    EXPECT_TRUE(lockOut.WrongToken("10.0.0.1", start + 59s));
    EXPECT_TRUE(lockOut.Locked("10.0.0.1", start + 59s));
    EXPECT_TRUE(lockOut.Locked("10.0.0.1", start + 118s));
    EXPECT_FALSE(lockOut.Locked("10.0.0.1", start + 119s));
    EXPECT_FALSE(lockOut.Locked("10.0.0.2", start + 59s)) << "only the address that guessed";
}

TEST(LockOut, WrongTokensOlderThanAMinuteDoNotCount) {
    LockOut lockOut;
    const Clock::time_point start{};
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(lockOut.WrongToken("10.0.0.1", start + i * 7s)) << i;
    EXPECT_FALSE(lockOut.Locked("10.0.0.1", start + 140s));
}

// A flood of one-off guessers: the table never holds more than its bound, the quietest
// addresses are forgotten first (their earlier wrong tokens no longer count), the most recent
// are still counted, and a locked address stays locked throughout.
TEST(LockOut, AFloodedTableForgetsTheQuietestAddressesAndKeepsLockedOnes) {
    LockOut lockOut;
    const Clock::time_point start{};
    for (int i = 0; i < 10; ++i) lockOut.WrongToken("attacker", start + 1s);
    // "quiet" guessed nine times, long before the flood (yet within the minute).
    for (int i = 0; i < 9; ++i) lockOut.WrongToken("quiet", start + 2s);
    for (std::size_t i = 0; i < 3 * LockOut::kMaxAddresses; ++i)
        lockOut.WrongToken("10.1." + std::to_string(i), start + 3s + std::chrono::microseconds(i));
    EXPECT_LE(lockOut.Size(), LockOut::kMaxAddresses);
    EXPECT_TRUE(lockOut.Locked("attacker", start + 30s));
    EXPECT_FALSE(lockOut.WrongToken("quiet", start + 4s)) << "its nine wrong tokens were forgotten";
    const std::string last = "10.1." + std::to_string(3 * LockOut::kMaxAddresses - 1);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(lockOut.WrongToken(last, start + 4s));
    EXPECT_TRUE(lockOut.WrongToken(last, start + 4s)) << "the most recent guesser is still counted";
}

// A table full of locked addresses: a new guesser takes the place of the lock that ends first,
// and every other lock holds.
TEST(LockOut, AFullTableOfLockedAddressesGivesUpTheLockThatEndsFirst) {
    LockOut lockOut;
    const Clock::time_point start{};
    for (std::size_t a = 0; a < LockOut::kMaxAddresses; ++a)
        for (int i = 0; i < 10; ++i) lockOut.WrongToken("10.2." + std::to_string(a), start + std::chrono::milliseconds(a));
    ASSERT_EQ(lockOut.Size(), LockOut::kMaxAddresses);
    EXPECT_FALSE(lockOut.WrongToken("newcomer", start + 5s));
    EXPECT_EQ(lockOut.Size(), LockOut::kMaxAddresses);
    EXPECT_FALSE(lockOut.Locked("10.2.0", start + 5s)) << "the earliest lock was given up";
    for (std::size_t a = 1; a < LockOut::kMaxAddresses; a += 409)
        EXPECT_TRUE(lockOut.Locked("10.2." + std::to_string(a), start + 5s)) << a;
}

TEST(ActiveClients, CountsAddressesSeenInTheLastFewSeconds) {
    ActiveClients clients;
    const Clock::time_point start{};
    clients.Seen("a", start);
    clients.Seen("b", start + 1s);
    clients.Seen("a", start + 2s);
    EXPECT_EQ(clients.Count(start + 2s), 2u);
    EXPECT_EQ(clients.Count(start + 6s), 1u);
    EXPECT_EQ(clients.Count(start + 7s), 0u);
}

// Connections by address: a full share per address, the places kept for sessions, and places
// given back when connections close.
TEST(ConnectionCount, BoundsEachAddressAndKeepsPlacesForSessions) {
    ConnectionCount count;
    for (std::size_t i = 0; i < kMaxConnectionsPerAddress; ++i) EXPECT_TRUE(count.Admit("10.0.0.1", false)) << i;
    EXPECT_FALSE(count.Admit("10.0.0.1", false)) << "one address's share is full";
    EXPECT_FALSE(count.Admit("10.0.0.1", true)) << "even with a session";
    // Strangers fill every place but those kept for sessions.
    for (int a = 2; count.Admit("10.0.0." + std::to_string(a / 8 + 2), false);) ++a;
    EXPECT_EQ(count.Total(), kMaxConnections - kConnectionsKeptForSessions);
    EXPECT_TRUE(count.Admit("10.0.9.9", true)) << "the paired phone still gets in";
    while (count.Total() < kMaxConnections) ASSERT_TRUE(count.Admit("10.0.9." + std::to_string(count.Total()), true));
    EXPECT_FALSE(count.Admit("10.0.9.200", true)) << "no place at all is left";
    count.Release("10.0.0.1");
    EXPECT_TRUE(count.Admit("10.0.9.200", true)) << "a closed connection frees its place";
    count.Release("never.seen");
    EXPECT_EQ(count.Total(), kMaxConnections);
}

// Memory stays bounded: with kMaxAddresses addresses seen within the window, a new one is not
// remembered (those that are stay, with their times); once quiet ones are forgotten, it is.
TEST(ActiveClients, RemembersAtMostKMaxAddresses) {
    ActiveClients clients;
    const Clock::time_point start{};
    for (std::size_t a = 0; a < ActiveClients::kMaxAddresses; ++a) clients.Seen("10.1." + std::to_string(a), start + 1s);
    clients.Seen("old", start);  // not taken: every place is held
    clients.Seen("new", start + 2s);
    EXPECT_FALSE(clients.Contains("new", start + 2s));
    EXPECT_EQ(clients.Count(start + 2s), ActiveClients::kMaxAddresses);
    EXPECT_TRUE(clients.Contains("10.1.0", start + 2s));
    clients.Seen("10.1.7", start + 3s);  // one that is remembered is seen again
    clients.Seen("new", start + 6s);     // the others went quiet at 6 s: room again
    EXPECT_TRUE(clients.Contains("new", start + 6s));
    EXPECT_TRUE(clients.Contains("10.1.7", start + 6s));
    EXPECT_EQ(clients.Count(start + 6s), 2u);
}

TEST(ActiveClients, TellsWhetherAnAddressWasSeenWithinItsWindow) {
    ActiveClients trusted(std::chrono::seconds(600));
    const Clock::time_point start{};
    trusted.Seen("a", start);
    EXPECT_TRUE(trusted.Contains("a", start + 599s));
    EXPECT_FALSE(trusted.Contains("a", start + 600s));
    EXPECT_FALSE(trusted.Contains("b", start));
}

}  // namespace
