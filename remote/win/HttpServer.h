#pragma once
// The remote control's HTTP server: Boost.Beast over Asio on one network thread. It decides
// with the core's Router, answers page files and texts itself, and hands commands to the host
// thread and snapshots to the picture thread, never waiting on either without a time limit.
#include "remote/core/Answers.h"
#include "remote/core/Router.h"
#include "remote/win/HostCommands.h"
#include "remote/win/NetworkThread.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx::remote {

struct ServerSettings {
    Pairing* pairing = nullptr;           // the token and the sessions; outlives the server
    std::uint16_t port = 0;
    bool lan = false;                     // 0.0.0.0 instead of 127.0.0.1
    std::vector<std::string> hostNames;   // what the Host header may name
    std::string textsJson;                // GET /api/texts
    std::string lockedPage;               // GET / from a locked-out address
    // Told on the network thread: a command and its outcome, and the count of browsers.
    std::function<void(const std::u16string& command, const CommandOutcome& outcome)> commandDone;
    std::function<void(std::size_t browsers)> browsersChanged;
    // From any thread: what the OSC endpoint has read, while it is on.
    std::function<std::optional<OscStatus>()> oscStatus;
};

// The longest a request waits for the host before it is answered 504.
inline constexpr std::chrono::seconds kHostAnswerTime{20};

enum class ListenFailure : std::uint8_t { None, PortInUse, Other };

class HttpServer {
public:
    // Binds and listens; nothing when the port is taken (or not ours to take) or listening fails.
    static std::unique_ptr<HttpServer> Listen(ServerSettings settings, HostCommands& host, WorkerThread& pictures,
                                              ListenFailure& failure);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    void Start();  // the network thread
    void Stop();   // ends the network thread; open connections are dropped

    // From any thread. What the Host header may name from now on (the computer's addresses
    // changed).
    void SetHostNames(std::vector<std::string> names);
    // From any thread: listens on every interface or on loopback only from now on; turned to
    // loopback, the connections and event streams from other computers end. `done` is told on the network thread whether it listens as asked (when
    // not, it listens as before).
    void SetLan(bool lan, std::function<void(bool listening)> done);

    struct Impl;

private:
    explicit HttpServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    NetworkThread thread_;
};

}  // namespace vx::remote
