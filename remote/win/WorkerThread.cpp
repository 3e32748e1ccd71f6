#include "remote/win/WorkerThread.h"

#include <optional>

namespace vx::remote {

WorkerThread::WorkerThread(bool comApartment, std::size_t maxPending, Hooks hooks)
    : maxPending_(maxPending),
      hooks_(std::move(hooks)),
      wake_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      thread_([this, comApartment] { Loop(comApartment); }) {}

WorkerThread::~WorkerThread() {
    Stop(std::chrono::milliseconds(5000));
    if (thread_.joinable()) {
        if (finished_) thread_.join();
        else thread_.detach();  // stuck in a call that never returns; the process is ending
    }
}

bool WorkerThread::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || jobs_.size() >= maxPending_) return false;
        jobs_.push_back(std::move(job));
    }
    ::SetEvent(wake_.get());
    return true;
}

void WorkerThread::Close() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    ::SetEvent(wake_.get());
}  // the dropped jobs go outside the lock: what they hold may take it again

bool WorkerThread::Stop(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    ::SetEvent(wake_.get());
    if (!ended_.wait_for(lock, wait, [this] { return finished_; })) return false;
    lock.unlock();
    if (thread_.joinable()) thread_.join();
    return true;
}

void WorkerThread::Loop(bool comApartment) {
    std::optional<OleInitGuard> ole;
    if (comApartment) ole.emplace();
    bool idle = true;  // onIdle is due after the next job
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard lock(mutex_);
            if (!jobs_.empty()) {
                job = std::move(jobs_.front());
                jobs_.pop_front();
            } else if (stopping_) {
                break;
            }
        }
        if (job) {
            // A job's error ends that job only: the thread serves the next one. Jobs that
            // answer a request catch their own errors to answer it.
            try {
                job();
            } catch (...) {
            }
            idle = false;
            continue;
        }
        HANDLE wakeHandle = wake_.get();
        const bool watchIdle = !idle && hooks_.onIdle;
        const DWORD wait = watchIdle ? static_cast<DWORD>(hooks_.idleTime.count()) : INFINITE;
        if (::MsgWaitForMultipleObjects(1, &wakeHandle, FALSE, wait, QS_ALLINPUT) == WAIT_TIMEOUT && watchIdle) {
            hooks_.onIdle();
            idle = true;
        }
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    if (hooks_.beforeEnd) hooks_.beforeEnd();
    ole.reset();
    std::lock_guard lock(mutex_);
    finished_ = true;
    ended_.notify_all();
}

}  // namespace vx::remote
