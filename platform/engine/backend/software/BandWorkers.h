// Threads that live with the rasteriser and share out the bands of a frame: each band goes to
// exactly one thread, which draws it whole; the caller's thread takes bands too.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandWorkers {
public:
    using Job = void (*)(void* context, int band);

    // `threadCount` threads in all, the caller's included (at least one).
    explicit BandWorkers(int threadCount);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int getThreadCount() const { return static_cast<int>(_threads.size()) + 1; }

    // Cores this process may run on (its affinity where the system tells it), at least one: more
    // threads than that only take turns on the same cores.
    static int usableCores();

    // Calls job(context, band) once for every band in [0, bandCount) and returns when all are done.
    void run(int bandCount, Job job, void* context);

private:
    void workerLoop();
    void takeBands();

    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _start;
    std::condition_variable _done;
    uint64_t _generation = 0;
    bool _stopping = false;
    int _busy = 0;  // workers still in the current frame
    Job _job = nullptr;
    void* _context = nullptr;
    int _bandCount = 0;
    // On a cache line of its own (the alignment also rounds the object's size up past it): every
    // thread bumps it, and the fields above are read by all.
    alignas(64) std::atomic<int> _nextBand{0};
};

}  // namespace engine
