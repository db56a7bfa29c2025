/*
 * Checks how AsyncTaskPool divides work between threads: a task runs on a worker, while its
 * callback goes to the MainThreadQueue and runs when the main thread drains it. Tests wait either
 * by polling the queue's pending count or by calling shutdown(), which returns once the queued
 * tasks have run. Pool and queue are shared by the tests, so the fixture empties the queue around
 * each one and puts the pool back into threaded mode.
 */
#include "platform/engine/AsyncTaskPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThreadQueue.h"

using engine::AsyncTaskPool;
using engine::MainThreadQueue;

namespace {

class AsyncTaskPoolTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::getInstance().drain(); }
    void TearDown() override {
        pool->setSynchronous(false);
        // Comes before the drain, because tasks that finish during the shutdown can still post
        // callbacks, which would otherwise stay in the queue.
        pool->shutdown();
        MainThreadQueue::getInstance().drain();
    }

    // Waits (bounded) until `count` callbacks wait in the main thread queue.
    static bool waitForPending(size_t count) {
        // A stuck worker makes the test fail after ten seconds instead of hanging it. The steady
        // clock does not jump when the system time is changed.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (MainThreadQueue::getInstance().pending() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    AsyncTaskPool* pool = AsyncTaskPool::getInstance();
};

}  // namespace

TEST_F(AsyncTaskPoolTest, TaskRunsOnAWorkerAndItsCallbackOnlyAtTheMainThreadDrain) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id taskThread;
    std::thread::id callbackThread;
    bool called = false;
    pool->enqueue(
        AsyncTaskPool::TaskType::IO, [&] { taskThread = std::this_thread::get_id(); },
        [&] {
            callbackThread = std::this_thread::get_id();
            called = true;
        });
    // A callback is queued after its task has run, so `taskThread` is set once one is pending.
    ASSERT_TRUE(waitForPending(1));
    EXPECT_FALSE(called) << "the callback waits for the drain";
    EXPECT_NE(taskThread, mainThread);

    EXPECT_EQ(MainThreadQueue::getInstance().drain(), 1u);
    EXPECT_TRUE(called);
    EXPECT_EQ(callbackThread, mainThread);
}

TEST_F(AsyncTaskPoolTest, TasksOfOneTypeRunAndCallBackInQueueOrder) {
    constexpr int kCount = 200;
    std::vector<int> ran;         // touched by the IO worker only
    std::vector<int> calledBack;  // main thread only
    for (int i = 0; i < kCount; ++i) {
        pool->enqueue(
            AsyncTaskPool::TaskType::IO, [&ran, i] { ran.push_back(i); },
            [&calledBack, i] { calledBack.push_back(i); });
    }
    pool->enqueue(AsyncTaskPool::TaskType::DEFAULT, nullptr, nullptr);  // empty task and callback are fine
    // Joining the worker makes `ran` readable here without a lock and ensures that all 200
    // callbacks are queued before the drain.
    pool->shutdown();
    MainThreadQueue::getInstance().drain();
    ASSERT_EQ(ran.size(), size_t{kCount});
    ASSERT_EQ(calledBack.size(), size_t{kCount});
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(ran[i], i);
        EXPECT_EQ(calledBack[i], i);
    }
}

TEST_F(AsyncTaskPoolTest, SynchronousModeRunsTasksAtOnceAndCallbacksAtTheDrain) {
    pool->setSynchronous(true);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> order;
    // Tasks 0 and 2 are IO and task 1 is DEFAULT, so the expected order shows that both types run
    // inline in one common sequence.
    for (int i = 0; i < 3; ++i) {
        pool->enqueue(
            i % 2 == 0 ? AsyncTaskPool::TaskType::IO : AsyncTaskPool::TaskType::DEFAULT,
            [&, i] {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                order.push_back("task" + std::to_string(i));
            },
            [&, i] { order.push_back("done" + std::to_string(i)); });
        ASSERT_EQ(order.back(), "task" + std::to_string(i)) << "the task ran inside enqueue";
    }
    EXPECT_EQ(MainThreadQueue::getInstance().drain(), 3u);
    std::vector<std::string> expected = {"task0", "task1", "task2", "done0", "done1", "done2"};
    EXPECT_EQ(order, expected);
}

TEST_F(AsyncTaskPoolTest, ShutdownFinishesQueuedWorkJoinsAndThePoolStartsAgain) {
    // Atomic because workers raise it while the main thread reads it.
    std::atomic<int> finished{0};
    for (int i = 0; i < 3; ++i) {
        pool->enqueue(
            AsyncTaskPool::TaskType::DEFAULT,
            [&] {
                // Keeps work outstanding when shutdown() is called; a shutdown that dropped queued
                // tasks would leave the count below 3.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++finished;
            },
            nullptr);
    }
    pool->shutdown();
    EXPECT_EQ(finished.load(), 3) << "shutdown returns only after the queued tasks ran";

    // Queuing after a shutdown has to start a worker again, or the count would stay at 3.
    pool->enqueue(
        AsyncTaskPool::TaskType::DEFAULT, [&] { ++finished; }, nullptr);
    pool->shutdown();
    EXPECT_EQ(finished.load(), 4);
}

TEST_F(AsyncTaskPoolTest, ATaskThatQueuesMoreWorkDoesNotHangShutdown) {
    std::atomic<int> ran{0};
    pool->enqueue(
        AsyncTaskPool::TaskType::IO,
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // lets shutdown begin first
            pool->enqueue(
                AsyncTaskPool::TaskType::IO, [&] { ++ran; }, nullptr);
            ++ran;
        },
        nullptr);
    pool->shutdown();
    // The inner task ran before the worker stopped, or waits for the next start: never lost.
    pool->enqueue(AsyncTaskPool::TaskType::IO, nullptr, nullptr);
    // Runs whatever the first shutdown left queued, so the total is 2 whichever way the race went.
    // It also ends every use of `ran` before the test returns.
    pool->shutdown();
    EXPECT_EQ(ran.load(), 2);
}
