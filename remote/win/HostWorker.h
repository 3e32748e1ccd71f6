#pragma once
// The remote control's worker threads. Commands for the host run on one thread in a
// single-threaded apartment, one at a time and in order, through the controller's own command
// code; snapshots run on a thread of their own so that a slow host never delays them.
#include "common/Raii.h"
#include "tools/HostCommand.h"
#include "tools/ProgramCore.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace vx::remote {

// A thread that runs jobs in order. Its queue is bounded: a job is refused when it is full.
// While it waits, it dispatches the thread's messages, as a single-threaded apartment must.
class WorkerThread {
public:
    WorkerThread(bool comApartment, std::size_t maxPending, std::function<void()> beforeEnd = {});
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    bool Submit(std::function<void()> job);
    // Lets the queued jobs finish and ends the thread; false when it did not end in time.
    bool Stop(std::chrono::milliseconds wait);

private:
    void Loop(bool comApartment);

    std::size_t maxPending_;
    std::function<void()> beforeEnd_;
    std::mutex mutex_;
    std::condition_variable ended_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    bool finished_ = false;
    UniqueHandle wake_;  // set when a job arrives or the thread must end
    std::thread thread_;
};

// What a command came to: the HTTP status, and the message for the page and the window (empty
// when it ran).
struct CommandOutcome {
    unsigned status = 200;
    std::u16string message;
};

// The message's text in the user's language, "%s1%" replaced by its value.
std::u16string LocalText(const tools::Message& message);

// Runs controller commands on the host thread; the attached host is kept between commands and
// released on that thread before it ends.
class HostCommands {
public:
    static constexpr std::size_t kMaxWaiting = 16;
    HostCommands();
    // False when too many commands wait; otherwise `done` is called on the host thread.
    bool Submit(tools::MacroCall call, std::function<void(CommandOutcome)> done);
    bool Stop(std::chrono::milliseconds wait) { return thread_.Stop(wait); }

private:
    std::optional<tools::HostCommandRunner> runner_;  // used on the host thread only
    WorkerThread thread_;
};

}  // namespace vx::remote
