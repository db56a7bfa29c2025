/*
 * Splits a job into numbered bands shared by the calling thread and a fixed set of workers. run()
 * publishes the job under the mutex and raises _generation to wake the workers; everyone then
 * draws band numbers from _nextBand until they run out. It returns once every worker has checked
 * out through _busy, so one run() must end before the next begins.
 */
#include "platform/engine/backend/software/BandWorkers.h"

#include <algorithm>
#include <cassert>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

BandWorkers::BandWorkers(int threadCount) {
    assert(threadCount >= 1);
    _threads.reserve(static_cast<size_t>(threadCount > 1 ? threadCount - 1 : 0));
    // The caller of run() works too, so a count of 4 starts 3 threads.
    for (int i = 1; i < threadCount; ++i) _threads.emplace_back([this] { workerLoop(); });
}

int BandWorkers::usableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the cores this process may run on, which can be fewer than the machine has.
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return count;
    }
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the mutex, so a worker about to sleep cannot miss it.
        _stopping = true;
    }
    _start.notify_all();
    for (std::thread& thread : _threads) thread.join();
}

void BandWorkers::takeBands() {
    // Each band goes to one thread: with 3 bands the counter hands out 0, 1 and 2, and whoever
    // draws 3 or more stops.
    for (int band = _nextBand.fetch_add(1); band < _bandCount; band = _nextBand.fetch_add(1))
        _job(_context, band);
}

void BandWorkers::workerLoop() {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(_mutex);
            // Comparing generations ignores false wake-ups and still catches a job published
            // before this thread began waiting.
            _start.wait(lock, [&] { return _stopping || _generation != seen; });
            if (_stopping) return;
            seen = _generation;
        }
        takeBands();
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (--_busy == 0) _done.notify_one();
        }
    }
}

void BandWorkers::run(int bandCount, Job job, void* context) {
    if (bandCount <= 0) return;
    if (_threads.empty()) {
        for (int band = 0; band < bandCount; ++band) job(context, band);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _job = job;
        _context = context;
        _bandCount = bandCount;
        _nextBand.store(0);
        _busy = static_cast<int>(_threads.size());
        ++_generation;
    }
    _start.notify_all();
    takeBands();
    std::unique_lock<std::mutex> lock(_mutex);
    // Waits for the workers, not just the bands, so context may live on the caller's stack and no
    // late worker touches the next job's fields.
    _done.wait(lock, [&] { return _busy == 0; });
}

}  // namespace engine
