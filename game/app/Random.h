// The game's one random source: a process-wide std::mt19937. It is seeded at first use from the
// environment setting QUIVERLINE_SEED when that holds a number (headless runs and replays), otherwise
// from the system's entropy; setSeed makes the sequence repeatable from any point. Main thread only.
#pragma once

#include <cstdint>

class Random {
public:
    // Restarts the sequence: the same seed gives the same draws afterwards.
    static void setSeed(uint32_t seed);
    // The seed in use (the last one given, or the one chosen at first use).
    static uint32_t getSeed();
    // A uniformly drawn integer from low to high, both included; low when high < low.
    static int rangeInt(int low, int high);
    // A uniformly drawn real number in [0, 1).
    static float nextFloat();
};
