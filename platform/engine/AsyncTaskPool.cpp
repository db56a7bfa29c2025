#include "platform/engine/AsyncTaskPool.h"

#include <cassert>

#include "platform/engine/MainThreadQueue.h"

namespace engine {

AsyncTaskPool* AsyncTaskPool::getInstance() {
    static AsyncTaskPool pool;
    return &pool;
}

AsyncTaskPool::AsyncTaskPool() {
    // The queue must outlive the pool: workers still post callbacks while the pool shuts down at
    // exit, and statics are destroyed in reverse order of construction.
    MainThreadQueue::getInstance();
}

AsyncTaskPool::~AsyncTaskPool() {
    shutdown();
}

void AsyncTaskPool::enqueue(TaskType type, std::function<void()> task, std::function<void()> callback) {
    int index = static_cast<int>(type);
    assert(index >= 0 && index < kTaskTypeCount);
    std::unique_lock<std::mutex> modeLock(_modeMutex);
    if (_synchronous) {
        modeLock.unlock();
        if (task) task();
        if (callback) MainThreadQueue::getInstance().post(std::move(callback));
        return;
    }
    Worker& worker = _workers[index];
    {
        std::lock_guard<std::mutex> lock(worker.mutex);
        worker.jobs.push_back(Job{std::move(task), std::move(callback)});
    }
    // Started on first use, so a program that never loads in the background has no threads. While
    // a shutdown joins (a task may enqueue more work) the job waits and the next enqueue runs it.
    if (!worker.thread.joinable() && !_shuttingDown) {
        worker.thread = std::thread(&AsyncTaskPool::run, std::ref(worker));
    }
    worker.wake.notify_one();
}

void AsyncTaskPool::run(Worker& worker) {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(worker.mutex);
            worker.wake.wait(lock, [&] { return worker.stopping || !worker.jobs.empty(); });
            if (worker.jobs.empty()) return;  // stopping and nothing left
            job = std::move(worker.jobs.front());
            worker.jobs.pop_front();
        }
        if (job.task) job.task();
        if (job.callback) MainThreadQueue::getInstance().post(std::move(job.callback));
    }
}

void AsyncTaskPool::setSynchronous(bool synchronous) {
    std::lock_guard<std::mutex> lock(_modeMutex);
    _synchronous = synchronous;
}

bool AsyncTaskPool::isSynchronous() const {
    std::lock_guard<std::mutex> lock(_modeMutex);
    return _synchronous;
}

void AsyncTaskPool::shutdown() {
    std::thread threads[kTaskTypeCount];
    {
        std::lock_guard<std::mutex> modeLock(_modeMutex);
        if (_shuttingDown) return;
        _shuttingDown = true;
        for (int i = 0; i < kTaskTypeCount; ++i) {
            Worker& worker = _workers[i];
            if (!worker.thread.joinable()) continue;
            threads[i] = std::move(worker.thread);
            std::lock_guard<std::mutex> lock(worker.mutex);
            worker.stopping = true;
        }
    }
    // Joined without the lock held: a task that enqueues more work must not wait on us forever.
    for (int i = 0; i < kTaskTypeCount; ++i) {
        if (!threads[i].joinable()) continue;
        _workers[i].wake.notify_all();
        threads[i].join();
    }
    std::lock_guard<std::mutex> modeLock(_modeMutex);
    for (Worker& worker : _workers) {
        std::lock_guard<std::mutex> lock(worker.mutex);
        worker.stopping = false;
    }
    _shuttingDown = false;
}

}  // namespace engine
