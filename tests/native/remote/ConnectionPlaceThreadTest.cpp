// Built with ThreadSanitizer: connections let go on worker threads while the network thread
// admits new ones. Every place must go back on the network thread, the only one that touches the
// count; a release on another thread is a data race that the sanitizer reports (and fails the run
// with). Plain main(): the test libraries are built with the address sanitizer, which cannot be
// mixed with this one.
#include "remote/core/Access.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace vx::remote;

// Jobs handed from any thread to the one that runs them.
class JobQueue {
public:
    void Push(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        ready_.notify_one();
    }
    // Runs what is queued now; false when nothing was.
    bool RunQueued() {
        std::deque<std::function<void()>> jobs;
        {
            std::lock_guard lock(mutex_);
            jobs.swap(jobs_);
        }
        for (auto& job : jobs) job();
        return !jobs.empty();
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
};

// Places handed to a worker that drops them, as a finished host job drops the connection it held.
class Dropper {
public:
    Dropper() : thread_([this] { Loop(); }) {}
    ~Dropper() {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        ready_.notify_one();
        thread_.join();
    }
    void Drop(std::shared_ptr<ConnectionPlace> place) {
        {
            std::lock_guard lock(mutex_);
            places_.push_back(std::move(place));
        }
        ready_.notify_one();
    }

private:
    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ready_.wait(lock, [this] { return ending_ || !places_.empty(); });
            if (places_.empty()) return;
            std::shared_ptr<ConnectionPlace> place = std::move(places_.front());
            places_.pop_front();
            lock.unlock();
            place.reset();  // the last reference: the place goes back here
            lock.lock();
        }
    }
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::shared_ptr<ConnectionPlace>> places_;
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace

int main() {
    ConnectionCount count;  // the network thread's: this one
    JobQueue network;
    std::size_t admitted = 0;
    {
        Dropper first, second;
        const ConnectionPlace::Post post = [&network](std::function<void()> release) { network.Push(std::move(release)); };
        for (int i = 0; i < 20000; ++i) {
            network.RunQueued();
            const std::string address = "10.0.0." + std::to_string(i % 5);
            if (!count.Admit(address, i % 2 == 0)) continue;
            ++admitted;
            auto place = std::make_shared<ConnectionPlace>(count, address, post);
            (i % 3 == 0 ? first : second).Drop(std::move(place));
        }
    }
    while (network.RunQueued()) {
    }
    if (admitted == 0 || count.Total() != 0) {
        std::fprintf(stderr, "admitted %zu, %zu places not given back\n", admitted, count.Total());
        return 1;
    }
    std::printf("%zu connections admitted and given back on the counting thread\n", admitted);
    return 0;
}
