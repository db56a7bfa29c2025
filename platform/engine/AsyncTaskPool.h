// Background work of the engine: one worker thread per kind of task runs tasks in the order they
// were queued, and each task's callback is handed to the main thread queue (runs at the next drain).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class AsyncTaskPool {
public:
    // Each kind has its own worker, so a slow file read never waits behind other work.
    enum class TaskType { IO = 0, DEFAULT = 1 };
    static constexpr int kTaskTypeCount = 2;

    static AsyncTaskPool* getInstance();

    // Runs `task` on the worker of `type` (in queue order for that type), then posts `callback`
    // (may be empty) to MainThreadQueue. Callable from any thread.
    void enqueue(TaskType type, std::function<void()> task, std::function<void()> callback);

    // Headless determinism: when on, `task` runs at once on the calling thread and `callback` is
    // still posted to MainThreadQueue, so a run replays identically. Off by default.
    void setSynchronous(bool synchronous);
    bool isSynchronous() const;

    // Lets each worker finish the tasks already queued, then joins them (main thread; not from a
    // task). A later enqueue starts the workers again. Also done at exit.
    void shutdown();

    ~AsyncTaskPool();
    AsyncTaskPool(const AsyncTaskPool&) = delete;
    AsyncTaskPool& operator=(const AsyncTaskPool&) = delete;

private:
    AsyncTaskPool();

    struct Job {
        std::function<void()> task;
        std::function<void()> callback;
    };
    struct Worker {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Job> jobs;
        bool stopping = false;
        std::thread thread;
    };

    static void run(Worker& worker);

    mutable std::mutex _modeMutex;  // guards _synchronous and starting/stopping the threads
    bool _synchronous = false;
    bool _shuttingDown = false;
    Worker _workers[kTaskTypeCount];
};

}  // namespace engine
