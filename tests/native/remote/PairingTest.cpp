// The token and the per-device sessions: what is stored and read back, the device names, the
// bound on paired devices, and the notice of every change.
#include "remote/core/Pairing.h"

#include <gtest/gtest.h>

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

TEST(PairingState, IsReadBackAsItWasStored) {
    const PairingState state{kToken,
                             {Device{"0123456789abcdef0123456789abcdef", "Safari, iPhone", WallClock::time_point(1700000000s)},
                              Device{"fedcba9876543210fedcba9876543210", "curl/8.5.0 (x)", WallClock::time_point(0s)}}};
    const std::string text = SerializePairing(state);
    EXPECT_EQ(text,
              "token 00112233445566778899aabbccddeeff\n"
              "device 0123456789abcdef0123456789abcdef 1700000000 Safari, iPhone\n"
              "device fedcba9876543210fedcba9876543210 0 curl/8.5.0 (x)\n");
    EXPECT_EQ(ParsePairing(text), state);
    EXPECT_EQ(ParsePairing("token " + kToken + "\n"), (PairingState{kToken, {}}));
}

TEST(PairingState, RefusesWhatItDidNotWrite) {
    const std::string device = "device 0123456789abcdef0123456789abcdef 5 name\n";
    for (const std::string& text : {std::string(), std::string("token\n"), std::string("token 0011\n"), "token " + kToken + "X\n",
                                    std::string("token 00112233445566778899AABBCCDDEEFF\n"), device + "token " + kToken + "\n",
                                    "token " + kToken + "\ndevice 0123 5 name\n",
                                    "token " + kToken + "\ndevice 0123456789abcdef0123456789abcdef -5 name\n",
                                    "token " + kToken + "\ndevice 0123456789abcdef0123456789abcdef 5x name\n",
                                    "token " + kToken + "\ndevice 0123456789abcdef0123456789abcdef 5 na\x01me\n",
                                    "token " + kToken + "\nsomething else\n"})
        EXPECT_FALSE(ParsePairing(text)) << text;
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

TEST(Pairing, KeepsAtMostSixtyFourDevicesAndDropsTheLeastRecentlySeen) {
    int changes = 0;
    Pairing pairing(PairingState{kToken, {}}, Counter(), [&] { ++changes; });
    const WallClock::time_point start(1000000s);
    std::vector<std::string> sessions;
    for (std::size_t i = 0; i < Pairing::kMaxDevices; ++i)
        sessions.push_back(*pairing.OpenSession("Firefox/1", start + std::chrono::seconds(i)));
    EXPECT_EQ(changes, 64);
    EXPECT_TRUE(pairing.Touch(sessions[0], start + 1h)) << "the first is seen again";
    const std::string newest = *pairing.OpenSession("Firefox/1", start + 2h);
    const std::vector<Device> devices = pairing.State().devices;
    EXPECT_EQ(devices.size(), Pairing::kMaxDevices);
    EXPECT_TRUE(pairing.Touch(sessions[0], start + 2h));
    EXPECT_FALSE(pairing.Touch(sessions[1], start + 2h)) << "the least recently seen went";
    EXPECT_TRUE(pairing.Touch(newest, start + 2h));
}

TEST(Pairing, WritesLastSeenBackAtMostOnceAMinuteAndTellsEveryChange) {
    int changes = 0;
    Pairing pairing(PairingState{kToken, {}}, Counter(), [&] { ++changes; });
    const WallClock::time_point start(1000000s);
    const std::string session = *pairing.OpenSession("", start);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(pairing.Touch(session, start + 59s));
    EXPECT_EQ(changes, 1) << "asked every second, stored once a minute";
    EXPECT_TRUE(pairing.Touch(session, start + 60s));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(pairing.State().devices.at(0).lastSeen, start + 60s);
    pairing.Revoke("ffffffffffffffffffffffffffffffff");
    EXPECT_EQ(changes, 2) << "nothing was revoked";
    pairing.Revoke(session);
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(pairing.Touch(session, start + 61s));
    EXPECT_FALSE(pairing.Touch(kToken, start + 61s)) << "the token is no session";
}

TEST(Pairing, ANewTokenRevokesEveryDeviceAndWithoutRandomBitsNothingChanges) {
    Pairing pairing(PairingState{kToken, {}}, Counter());
    const std::string session = *pairing.OpenSession("", WallClock::time_point{});
    ASSERT_TRUE(pairing.Renew());
    EXPECT_NE(pairing.Token(), kToken);
    EXPECT_TRUE(IsTokenText(pairing.Token()));
    EXPECT_TRUE(pairing.State().devices.empty());
    EXPECT_FALSE(pairing.IsToken(kToken));

    Pairing broken(PairingState{kToken, {}}, [] { return std::optional<Pairing::Bits>(); });
    EXPECT_FALSE(broken.OpenSession("", WallClock::time_point{}));
    EXPECT_FALSE(broken.Renew());
    EXPECT_EQ(broken.Token(), kToken);
    EXPECT_TRUE(broken.State().devices.empty());
}

}  // namespace
