// What every benchmark program shares: timing one piece of work, the median of repeated samples
// and the one RATIO line that scripts/bench.sh collects ("RATIO <name> <value> <= <limit>").
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace bench {

// One frame at 60 frames a second.
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Seconds taken by `work()`; its result is kept alive so the work is not optimised away.
template <class Work>
double secondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(work());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds of this thread's processor time taken by `work()`: on a shared machine, time spent
// waiting for a core while others run is left out.
template <class Work>
double processorSecondsOf(Work work) {
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    benchmark::DoNotOptimize(work());
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return static_cast<double>(end.tv_sec - start.tv_sec) +
           static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9;
}

inline double medianOf(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

inline void printRatio(const char* name, double value, double limit) {
    std::printf("RATIO %s %.3f <= %g\n", name, value, limit);
}

}  // namespace bench
