#pragma once
// The remote control's worker threads: the host commands' thread (HostCommands.h) and the
// snapshots' thread, which runs apart so that a slow host never delays a picture.
#include "common/Raii.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vx::remote {

// A thread that runs jobs in order. Its queue is bounded: a job is refused when it is full.
// While it waits, it dispatches the thread's messages, as a single-threaded apartment must.
// After `idleTime` without a job it calls `onIdle` once (until the next job).
struct WorkerHooks {
    std::function<void()> beforeEnd;  // on the thread, before it leaves its apartment
    std::chrono::milliseconds idleTime{0};
    std::function<void()> onIdle;
};

class WorkerThread {
public:
    using Hooks = WorkerHooks;
    WorkerThread(bool comApartment, std::size_t maxPending, Hooks hooks = {});
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    bool Submit(std::function<void()> job);
    // Drops the jobs that wait, unrun, and takes no new ones; the running one goes on.
    void Close();
    // Lets the queued jobs finish and ends the thread; false when it did not end in time.
    bool Stop(std::chrono::milliseconds wait);

private:
    void Loop(bool comApartment);

    std::size_t maxPending_;
    Hooks hooks_;
    std::mutex mutex_;
    std::condition_variable ended_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    bool finished_ = false;
    UniqueHandle wake_;  // set when a job arrives or the thread must end
    std::thread thread_;
};

}  // namespace vx::remote
