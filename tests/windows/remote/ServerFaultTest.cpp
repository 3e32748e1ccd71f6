// The remote's server driven in this process: with a fault injected where the program's window
// hears of a command, the request that met the error is answered 500 and the server goes on; with
// the picture thread held busy, a snapshot beyond its queue is refused; with the window's count of
// browsers failing, the count stays watched.
#include "tests/support/HttpClient.h"

#include "remote/win/HttpServer.h"
#include "remote/win/MonitorSnapshot.h"
#include "remote/win/PairingStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace vx::remote {
namespace {

using test::FreePort;

const std::string kToken = "00112233445566778899aabbccddeeff";
const std::string kKey = "8899aabbccddeeff0011223344556677";

// A pairing with one controller, whose key the requests carry.
PairingState WithController() { return PairingState{kToken, {Device{DeviceKind::Controller, kKey, "Tests", {}, {}}}}; }

unsigned Ask(std::uint16_t port, const std::string& method, const std::string& target, const std::string& body = {}) {
    return test::SendOnce("127.0.0.1", port,
                          {method, target, {{"Authorization", "Bearer " + kKey}, {"Content-Type", "application/json"}}, body, {}})
        .status;
}

// A server on loopback at that port.
ServerSettings LoopbackSettings(Pairing& pairing, std::uint16_t port) {
    ServerSettings settings;
    settings.pairing = &pairing;
    settings.port = port;
    settings.hostNames = {"127.0.0.1"};
    settings.textsJson = "{}";
    return settings;
}

TEST(HttpServer, AnErrorWhileAnsweringARequestAnswers500AndTheServerGoesOn) {
    Pairing pairing(WithController(), SystemRandomBits);
    HostCommands host;
    WorkerThread pictures(false, 8);
    std::atomic<int> faults = 0;
    const std::uint16_t port = FreePort();
    ServerSettings settings = LoopbackSettings(pairing, port);
    settings.commandDone = [&](const std::u16string&, const CommandOutcome&) {
        ++faults;
        throw std::runtime_error("injected");
    };
    ListenFailure failure = ListenFailure::None;
    const std::unique_ptr<HttpServer> server = HttpServer::Listen(std::move(settings), host, pictures, failure);
    ASSERT_TRUE(server);
    server->Start();
    for (int i = 1; i <= 3; ++i) {
        // No host runs: the command's outcome comes at once, and telling the window of it fails.
        EXPECT_EQ(Ask(port, "POST", "/api/command", R"({"command":"next","row":1})"), 500u) << i;
        EXPECT_EQ(faults, i);
        EXPECT_EQ(Ask(port, "GET", "/api/status"), 200u) << i;
    }
    server->Stop();
}

// Waits (generously: the machine is shared) until the flag is set.
bool Eventually(const std::atomic<bool>& flag) {
    for (int i = 0; i < 1000 && !flag; ++i) ::Sleep(10);
    return flag;
}

// The window is told of the browsers' count once a second; when telling it fails, the count is
// looked at again all the same, and the window hears of it at the next look.
TEST(HttpServer, AnErrorWhileTellingTheBrowserCountKeepsTheCountWatched) {
    Pairing pairing(WithController(), SystemRandomBits);
    HostCommands host;
    WorkerThread pictures(false, 8);
    std::atomic<int> told = 0;
    std::atomic<bool> toldAgain = false;
    const std::uint16_t port = FreePort();
    ServerSettings settings = LoopbackSettings(pairing, port);
    settings.browsersChanged = [&](std::size_t count) {
        if (count == 0) return;
        if (++told == 1) throw std::runtime_error("injected");
        toldAgain = true;
    };
    ListenFailure failure = ListenFailure::None;
    const std::unique_ptr<HttpServer> server = HttpServer::Listen(std::move(settings), host, pictures, failure);
    ASSERT_TRUE(server);
    server->Start();
    for (int i = 0; i < 20 && !toldAgain; ++i) {
        ASSERT_EQ(Ask(port, "GET", "/api/status"), 200u);  // keeps this browser counted
        ::Sleep(500);
    }
    EXPECT_TRUE(toldAgain) << "told " << told << " time(s)";
    server->Stop();
}

// The picture thread busy and its queue full: a snapshot is refused at once as busy, and taken
// again once the thread is free.
TEST(HttpServer, ASnapshotBeyondThePictureQueueIsRefusedAsBusy) {
    const GdiplusSession gdiplus;
    Pairing pairing(WithController(), SystemRandomBits);
    HostCommands host;
    WorkerThread pictures(false, 1);
    const std::uint16_t port = FreePort();
    ListenFailure failure = ListenFailure::None;
    const std::unique_ptr<HttpServer> server = HttpServer::Listen(LoopbackSettings(pairing, port), host, pictures, failure);
    ASSERT_TRUE(server);
    server->Start();

    const UniqueHandle release(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<bool> busy = false, drained = false;
    ASSERT_TRUE(pictures.Submit([&] {
        busy = true;
        ::WaitForSingleObject(release.get(), 60000);
    }));
    ASSERT_TRUE(Eventually(busy));
    ASSERT_TRUE(pictures.Submit([&] { drained = true; }));  // the one place in the queue
    EXPECT_EQ(Ask(port, "GET", "/api/monitors/1/snapshot"), 503u);

    ::SetEvent(release.get());
    ASSERT_TRUE(Eventually(drained));
    EXPECT_EQ(Ask(port, "GET", "/api/monitors/1/snapshot"), 200u);
    server->Stop();
}

}  // namespace
}  // namespace vx::remote
