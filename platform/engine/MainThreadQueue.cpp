#include "platform/engine/MainThreadQueue.h"

namespace engine {

namespace {

// Work posted in one frame the queue has room for from the start (a battle's sound ends, loads).
constexpr size_t kPostsAtStart = 64;

}  // namespace

MainThreadQueue::MainThreadQueue() {
    _queue.reserve(kPostsAtStart);
    _running.reserve(kPostsAtStart);
}

MainThreadQueue& MainThreadQueue::getInstance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _queue.push_back(std::move(work));
}

size_t MainThreadQueue::drain() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_queue.empty()) return 0;
        // Swapping lets the batch run outside the lock, so its functions can post more, and both
        // vectors keep their storage.
        _running.swap(_queue);
    }
    size_t count = _running.size();
    for (auto& work : _running) work();
    _running.clear();
    return count;
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _queue.size();
}

void MainThreadQueue::resetForTesting() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        dropped.swap(_queue);
    }
    // Destroyed outside the lock: what the functions captured may post or release on the way out.
}

}  // namespace engine
