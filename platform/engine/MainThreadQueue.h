// The run-on-main-thread queue: any thread posts work, the main thread runs it once per frame
// (the director drains it at the start of each frame). Thread-safe.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // The one queue of the process.
    static MainThreadQueue& getInstance();

    // Queues `work` to run on the main thread at the next drain. Callable from any thread.
    void post(std::function<void()> work);

    // Runs, in posting order, everything queued before this call; work posted while it runs waits
    // for the next drain. Returns how many functions ran. Main thread only.
    size_t drain();

    // How many functions wait.
    size_t pending() const;

    // Drops the waiting work without running it (tests: a test's callbacks must not run in the next).
    void resetForTesting();

private:
    MainThreadQueue();
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
    std::vector<std::function<void()>> _running;
};

}  // namespace engine
