#pragma once
// The remote control's OSC endpoint: one UDP socket on a network thread of its own. OSC carries
// no credential, so a packet counts only from loopback or from a sender the window lists; every
// other packet, and every malformed one or one the address space refuses, is dropped and
// counted, never acted on. Commands go to the same host thread, with the same time limit and
// outcomes, as the HTTP server's. Subscribers get the shows' feedback, asked from the add-in
// every kStatePollInterval while anyone subscribes and at once after a command.
#include "remote/core/Answers.h"
#include "remote/core/OscControls.h"
#include "remote/win/HttpServer.h"
#include "remote/win/NetworkThread.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx::remote {

// At most this many subscribers are told at once; a new one beyond them is not taken.
inline constexpr std::size_t kMaxOscSubscribers = 32;

struct OscSettings {
    std::uint16_t port = kDefaultOscPort;
    bool lan = false;                  // 0.0.0.0 instead of 127.0.0.1
    std::vector<std::string> allowed;  // IPv4 addresses besides loopback
    // Told on the network thread: a command and its outcome; a sender whose packets were
    // dropped because it is not allowed (a new one, or the same again a second or more later,
    // so that a flood does not flood the window).
    std::function<void(const std::u16string& command, const CommandOutcome& outcome)> commandDone;
    std::function<void(const std::string& sender, std::chrono::system_clock::time_point when)> unknownSender;
};

class OscServer {
public:
    // Binds the port; nothing when it is taken or binding fails.
    static std::unique_ptr<OscServer> Listen(OscSettings settings, HostCommands& host, ListenFailure& failure);
    ~OscServer();
    OscServer(const OscServer&) = delete;
    OscServer& operator=(const OscServer&) = delete;

    void Start();
    void Stop();

    // From any thread.
    void SetAllowed(std::vector<std::string> senders);
    // Listens on every interface or on loopback only from now on; `done` is told on the network
    // thread whether it listens as asked.
    void SetLan(bool lan, std::function<void(bool listening)> done);
    OscStatus Status() const;

    struct Impl;

private:
    explicit OscServer(std::shared_ptr<Impl> impl);
    // Shared with the host thread's answers, which may come after the server stopped.
    std::shared_ptr<Impl> impl_;
    NetworkThread thread_;
};

}  // namespace vx::remote
