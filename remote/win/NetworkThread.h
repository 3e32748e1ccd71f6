#pragma once
// The one thread on which a remote server's Asio context runs (the HTTP server's and the OSC
// endpoint's each have their own). Without Asio in the header: the servers' headers include it.
#include <thread>

namespace boost::asio {
class io_context;
}

namespace vx::remote {

class NetworkThread {
public:
    // `io` outlives this thread.
    explicit NetworkThread(boost::asio::io_context& io) : io_(io) {}
    ~NetworkThread() { Stop(); }
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    // Runs the context until Stop; a handler's error does not end the server's only thread.
    void Start();
    // Stops the context and waits for the thread; nothing runs on it afterwards.
    void Stop();

private:
    boost::asio::io_context& io_;
    std::thread thread_;
};

}  // namespace vx::remote
