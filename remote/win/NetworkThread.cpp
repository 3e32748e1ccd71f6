#include <boost/asio/io_context.hpp>

#include "remote/win/NetworkThread.h"

namespace vx::remote {

void NetworkThread::Start() {
    thread_ = std::thread([&io = io_] {
        for (;;) {
            try {
                io.run();
                return;
            } catch (...) {
            }
        }
    });
}

void NetworkThread::Stop() {
    io_.stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace vx::remote
