// The remote control's worker threads: jobs in order on one thread, a bounded queue, the idle
// hook once per quiet spell (the host thread lets go of the host with it), and the last hook
// on the thread itself before it ends.
#include "remote/win/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vx::remote {
namespace {

using namespace std::chrono_literals;

// Waits (generously: the machine is shared) until the condition holds.
template <typename Condition>
bool Eventually(Condition condition) {
    for (int i = 0; i < 1000 && !condition(); ++i) std::this_thread::sleep_for(10ms);
    return condition();
}

TEST(WorkerThread, RunsJobsInOrderOnOneThread) {
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    WorkerThread worker(true, 100);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(worker.Submit([&, i] {
            std::lock_guard lock(mutex);
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        }));
    ASSERT_TRUE(worker.Stop(10s));
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_NE(threads.front(), std::this_thread::get_id());
    EXPECT_EQ(std::count(threads.begin(), threads.end(), threads.front()), 50);
    EXPECT_FALSE(worker.Submit([] {})) << "a stopped worker takes no job";
}

TEST(WorkerThread, RefusesJobsBeyondItsQueue) {
    std::atomic<bool> started{false}, release{false};
    WorkerThread worker(false, 2);
    ASSERT_TRUE(worker.Submit([&] {
        started = true;
        while (!release) std::this_thread::sleep_for(1ms);
    }));
    ASSERT_TRUE(Eventually([&] { return started.load(); }));  // out of the queue, running
    EXPECT_TRUE(worker.Submit([] {}));
    EXPECT_TRUE(worker.Submit([] {}));
    EXPECT_FALSE(worker.Submit([] {})) << "two wait already";
    release = true;
    EXPECT_TRUE(worker.Stop(10s));
}

TEST(WorkerThread, CallsTheIdleHookOncePerQuietSpellAndTheLastHookOnItsThread) {
    std::atomic<int> idle{0};
    std::atomic<bool> ended{false};
    std::thread::id jobThread, endThread;
    WorkerThread worker(true, 10,
                        WorkerHooks{[&] {
                                        endThread = std::this_thread::get_id();
                                        ended = true;
                                    },
                                    50ms, [&] { ++idle; }});
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(idle, 0) << "no job yet: nothing to let go of";
    ASSERT_TRUE(worker.Submit([&] { jobThread = std::this_thread::get_id(); }));
    ASSERT_TRUE(Eventually([&] { return idle == 1; }));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(idle, 1) << "once per quiet spell";
    ASSERT_TRUE(worker.Submit([] {}));
    ASSERT_TRUE(Eventually([&] { return idle == 2; }));
    ASSERT_TRUE(worker.Stop(10s));
    EXPECT_TRUE(ended);
    EXPECT_EQ(endThread, jobThread);
}

// A job that throws ends only itself: the thread runs the jobs after it.
TEST(WorkerThread, GoesOnAfterAJobThatThrows) {
    std::atomic<int> ran = 0;
    WorkerThread worker(true, 10);
    ASSERT_TRUE(worker.Submit([] { throw std::runtime_error("injected"); }));
    ASSERT_TRUE(worker.Submit([] { throw 42; }));
    ASSERT_TRUE(worker.Submit([&] { ++ran; }));
    ASSERT_TRUE(worker.Stop(10s));
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace vx::remote
