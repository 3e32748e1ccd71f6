// The token, the browsers' sessions and the controllers' keys: what is stored and read back,
// the names, the bound on paired devices, and the notice of every change.
#include "remote/core/Pairing.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace vx::remote;
using namespace std::chrono_literals;

const std::string kToken = "00112233445566778899aabbccddeeff";

Pairing::RandomBits Counter() {
    return [n = std::uint8_t{0}]() mutable {
        Pairing::Bits bits{};
        bits.fill(++n);
        return std::optional<Pairing::Bits>(bits);
    };
}

const std::string kSession = "0123456789abcdef0123456789abcdef";
const std::string kKey = "fedcba9876543210fedcba9876543210";

TEST(PairingState, IsReadBackAsItWasStored) {
    const PairingState state{
        kToken,
        {Device{DeviceKind::Browser, kSession, "Safari, iPhone", WallClock::time_point(1700000000s), WallClock::time_point(1700000600s)},
         Device{DeviceKind::Controller, kKey, "B\xc3\xbchne links (x)", WallClock::time_point(0s), WallClock::time_point(kLatestStoredTime)}}};
    const std::string text = SerializePairing(state);
    EXPECT_EQ(text,
              "token 00112233445566778899aabbccddeeff\n"
              "session 0123456789abcdef0123456789abcdef 1700000000 1700000600 Safari, iPhone\n"
              "controller fedcba9876543210fedcba9876543210 0 7258118399 B\xc3\xbchne links (x)\n");
    EXPECT_EQ(ParsePairing(text), state);
    EXPECT_EQ(ParsePairing("token " + kToken + "\n"), (PairingState{kToken, {}}));
}

// What earlier versions stored: a browser's session and when it was last seen.
TEST(PairingState, ReadsTheEarlierDeviceLinesAsBrowsersPairedWhenLastSeen) {
    const auto state = ParsePairing("token " + kToken + "\ndevice " + kSession + " 1700000000 Safari, iPhone\n");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->devices, (std::vector<Device>{Device{DeviceKind::Browser, kSession, "Safari, iPhone",
                                                          WallClock::time_point(1700000000s), WallClock::time_point(1700000000s)}}));
}

TEST(PairingState, RefusesWhatItDidNotWrite) {
    const std::string line = "session " + kSession + " 5 6 name\n";
    const std::string token = "token " + kToken + "\n";
    const std::string tooLate = std::to_string(kLatestStoredTime.count() + 1);
    for (const std::string& text :
         {std::string(), std::string("token\n"), std::string("token 0011\n"), "token " + kToken + "X\n",
          std::string("token 00112233445566778899AABBCCDDEEFF\n"), line + token, token + "session 0123 5 6 name\n",
          token + "session " + kSession + " -5 6 name\n", token + "session " + kSession + " 5 -6 name\n",
          token + "session " + kSession + " 5x 6 name\n", token + "session " + kSession + " 5 6 na\x01me\n",
          token + "session " + kSession + " 5 6 na\x7fme\n", token + "session " + kSession + " 5\n",
          token + "controller " + kKey + " " + tooLate + " 6 name\n", token + "controller " + kKey + " 5 " + tooLate + " name\n",
          token + "controller " + kKey + " 5 99999999999999999999999 name\n", token + "device " + kSession + " " + tooLate + " name\n",
          token + "session " + kSession + " 5 6 " + std::string(49, 'x') + "\n", token + "something else\n"})
        EXPECT_FALSE(ParsePairing(text)) << text;
}

TEST(PairingState, KeepsAtMostSixtyFourDevicesOfAStore) {
    std::string text = "token " + kToken + "\n";
    for (int i = 0; i < 65; ++i) {
        char secret[33];
        std::snprintf(secret, sizeof secret, "%032x", i);
        text += "session " + std::string(secret) + " 5 6 n" + std::to_string(i) + "\n";
    }
    const auto state = ParsePairing(text);
    ASSERT_TRUE(state);
    ASSERT_EQ(state->devices.size(), Pairing::kMaxDevices);
    EXPECT_EQ(state->devices.back().name, "n63");
}

TEST(ControllerName, KeepsWhatWasTypedWithinBounds) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"Lighting desk", "Lighting desk"},
        {u"  B\u00fchne\t links \u00a0", "B\xc3\xbchne links"},
        {u"a\r\nb\u0085c", "abc"},
        {u"", "Controller"},
        {u" \t ", "Controller"},
        {std::u16string(60, u'x'), std::string(48, 'x')},
        {std::u16string(23, u'x') + u"\u00e9\u00e9", std::string(23, 'x') + "\xc3\xa9\xc3\xa9"},
        {std::u16string(47, u'x') + u"\u00e9", std::string(47, 'x')},  // a whole character or none
        {std::u16string(44, u'x') + u"\U0001F3AC", std::string(44, 'x') + "\xf0\x9f\x8e\xac"},
    };
    for (const auto& [typed, name] : cases) EXPECT_EQ(ControllerName(typed, "Controller"), name);
}

TEST(DeviceName, NamesTheBrowserAndTheSystem) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 Version/17.5 Mobile/15E148 Safari/604.1",
         "Safari, iPhone"},
        {"Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Chrome/126.0.0.0 Mobile Safari/537.36",
         "Chrome, Android"},
        {"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 Chrome/126.0 Safari/537.36 Edg/126.0",
         "Edge, Windows"},
        {"Mozilla/5.0 (iPad; CPU OS 17_5 like Mac OS X) AppleWebKit/605.1.15 CriOS/126.0 Mobile/15E148 Safari/604.1",
         "Chrome, iPad"},
        {"Mozilla/5.0 (Macintosh; Intel Mac OS X 14.5; rv:127.0) Gecko/20100101 Firefox/127.0", "Firefox, Mac"},
        {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 HeadlessChrome/126.0 Safari/537.36", "Chrome, Linux"},
        {"curl/8.5.0", "curl/8.5.0"},
        {"", "?"},
        {"\x01\x02", "?"},
    };
    for (const auto& [agent, name] : cases) EXPECT_EQ(DeviceName(agent), name) << agent;
    EXPECT_EQ(DeviceName(std::string(100, 'x')).size(), 48u);
}

TEST(Pairing, KeepsAtMostSixtyFourDevicesAndDropsTheLeastRecentlySeenBrowser) {
    int changes = 0;
    Pairing pairing(PairingState{kToken, {}}, Counter(), [&] { ++changes; });
    const WallClock::time_point start(1000000s);
    const std::string key = *pairing.AddController("Desk", start - 1h);
    std::vector<std::string> sessions;
    for (std::size_t i = 1; i < Pairing::kMaxDevices; ++i)
        sessions.push_back(*pairing.OpenSession("Firefox/1", start + std::chrono::seconds(i)));
    EXPECT_EQ(changes, 64);
    EXPECT_TRUE(pairing.Touch(DeviceKind::Browser, sessions[0], start + 1h)) << "the first is seen again";
    const std::string newest = *pairing.OpenSession("Firefox/1", start + 2h);
    EXPECT_EQ(pairing.State().devices.size(), Pairing::kMaxDevices);
    EXPECT_TRUE(pairing.Touch(DeviceKind::Browser, sessions[0], start + 2h));
    EXPECT_FALSE(pairing.Touch(DeviceKind::Browser, sessions[1], start + 2h)) << "the least recently seen browser went";
    EXPECT_TRUE(pairing.Touch(DeviceKind::Controller, key, start + 2h)) << "not the key, seen even earlier";
    EXPECT_TRUE(pairing.Touch(DeviceKind::Browser, newest, start + 2h));

    // Every place a key: nothing is dropped, nothing added.
    Pairing keys(PairingState{kToken, {}}, Counter());
    for (std::size_t i = 0; i < Pairing::kMaxDevices; ++i) ASSERT_TRUE(keys.AddController("k", start));
    EXPECT_FALSE(keys.OpenSession("Firefox/1", start + 1s));
    EXPECT_FALSE(keys.AddController("k", start + 1s));
    EXPECT_EQ(keys.State().devices.size(), Pairing::kMaxDevices);
}

TEST(Pairing, SessionsAndKeysAreEachTakenOnlyForWhatTheyAre) {
    Pairing pairing(PairingState{kToken, {}}, Counter());
    const WallClock::time_point start(1000000s);
    const std::string session = *pairing.OpenSession("Firefox/1", start);
    const std::string key = *pairing.AddController("Desk", start);
    EXPECT_TRUE(pairing.Touch(DeviceKind::Browser, session, start));
    EXPECT_TRUE(pairing.Touch(DeviceKind::Controller, key, start));
    EXPECT_FALSE(pairing.Touch(DeviceKind::Controller, session, start));
    EXPECT_FALSE(pairing.Touch(DeviceKind::Browser, key, start));
    EXPECT_FALSE(pairing.Touch(DeviceKind::Controller, kToken, start)) << "the token is no key";
    EXPECT_FALSE(pairing.Touch(DeviceKind::Browser, kToken, start)) << "nor a session";
    const Device desk = pairing.State().devices.at(1);
    EXPECT_EQ(desk.name, "Desk");
    EXPECT_EQ(desk.paired, start);
}

TEST(Pairing, WritesLastSeenBackAtMostOnceAMinuteAndTellsEveryChange) {
    int changes = 0;
    Pairing pairing(PairingState{kToken, {}}, Counter(), [&] { ++changes; });
    const WallClock::time_point start(1000000s);
    const std::string session = *pairing.OpenSession("", start);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(pairing.Touch(DeviceKind::Browser, session, start + 59s));
    EXPECT_EQ(changes, 1) << "asked every second, stored once a minute";
    EXPECT_TRUE(pairing.Touch(DeviceKind::Browser, session, start + 60s));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(pairing.State().devices.at(0).lastSeen, start + 60s);
    EXPECT_EQ(pairing.State().devices.at(0).paired, start) << "the pairing time stays";
    pairing.Revoke("ffffffffffffffffffffffffffffffff");
    EXPECT_EQ(changes, 2) << "nothing was revoked";
    pairing.Revoke(session);
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(pairing.Touch(DeviceKind::Browser, session, start + 61s));
}

TEST(Pairing, ANewTokenRevokesEveryBrowserButNoKeyAndWithoutRandomBitsNothingChanges) {
    Pairing pairing(PairingState{kToken, {}}, Counter());
    const std::string session = *pairing.OpenSession("", WallClock::time_point{});
    const std::string key = *pairing.AddController("Desk", WallClock::time_point{});
    ASSERT_TRUE(pairing.Renew());
    EXPECT_NE(pairing.Token(), kToken);
    EXPECT_TRUE(IsTokenText(pairing.Token()));
    EXPECT_FALSE(pairing.IsToken(kToken));
    EXPECT_FALSE(pairing.Touch(DeviceKind::Browser, session, WallClock::time_point{}));
    EXPECT_TRUE(pairing.Touch(DeviceKind::Controller, key, WallClock::time_point{}));
    EXPECT_EQ(pairing.State().devices.size(), 1u);

    Pairing broken(PairingState{kToken, {}}, [] { return std::optional<Pairing::Bits>(); });
    EXPECT_FALSE(broken.OpenSession("", WallClock::time_point{}));
    EXPECT_FALSE(broken.AddController("Desk", WallClock::time_point{}));
    EXPECT_FALSE(broken.Renew());
    EXPECT_EQ(broken.Token(), kToken);
    EXPECT_TRUE(broken.State().devices.empty());
}

// The control panel's one-time code: it pairs once and never again, and only within a minute of
// being made (the clock is the caller's); it is neither stored nor the token.
TEST(Pairing, AOneTimeCodePairsOnceWithinAMinuteAndIsNeverStored) {
    const Clock::time_point made = Clock::time_point{} + 1000h;
    struct Case {
        const char* name;
        Clock::duration after;
        bool redeemed;
    } const cases[] = {{"at once", 0s, true}, {"after 59 s", 59s, true}, {"after a minute", 60s, false}, {"after an hour", 1h, false}};
    for (const Case& c : cases) {
        Pairing pairing(PairingState{kToken, {}}, Counter());
        const std::optional<std::string> code = pairing.NewOneTimeCode(made);
        ASSERT_TRUE(code) << c.name;
        EXPECT_TRUE(IsTokenText(*code));
        EXPECT_NE(*code, kToken);
        EXPECT_FALSE(pairing.IsToken(*code)) << c.name;
        EXPECT_EQ(SerializePairing(pairing.State()).find(*code), std::string::npos) << c.name;
        EXPECT_EQ(pairing.RedeemOneTimeCode(*code, made + c.after), c.redeemed) << c.name;
        EXPECT_FALSE(pairing.RedeemOneTimeCode(*code, made + c.after)) << c.name << ": never twice";
        EXPECT_FALSE(pairing.RedeemOneTimeCode(*code, made)) << c.name << ": not even back in time";
    }
}

TEST(Pairing, OneTimeCodesAreEachTheirOwnAndEndWithANewTokenOrWhenTooManyWait) {
    const Clock::time_point now{};
    Pairing pairing(PairingState{kToken, {}}, Counter());
    EXPECT_FALSE(pairing.RedeemOneTimeCode(kToken, now)) << "the token is no one-time code";
    const std::string first = *pairing.NewOneTimeCode(now), second = *pairing.NewOneTimeCode(now);
    EXPECT_NE(first, second);
    EXPECT_TRUE(pairing.RedeemOneTimeCode(second, now));
    EXPECT_TRUE(pairing.RedeemOneTimeCode(first, now)) << "using one leaves the other";

    std::vector<std::string> codes;
    for (std::size_t i = 0; i <= Pairing::kMaxOneTimeCodes; ++i) codes.push_back(*pairing.NewOneTimeCode(now));
    EXPECT_FALSE(pairing.RedeemOneTimeCode(codes.front(), now)) << "the oldest made room";
    EXPECT_TRUE(pairing.RedeemOneTimeCode(codes.back(), now));
    ASSERT_TRUE(pairing.Renew());
    EXPECT_FALSE(pairing.RedeemOneTimeCode(codes[1], now)) << "a new token ends the codes waiting";

    Pairing broken(PairingState{kToken, {}}, [] { return std::optional<Pairing::Bits>(); });
    EXPECT_FALSE(broken.NewOneTimeCode(now));
}

}  // namespace
