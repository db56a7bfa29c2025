/*
 * Keeps one seed and one engine in a function-local static, and every draw advances that shared
 * engine, so the order of calls decides who gets which number.
 */
#include "game/app/Random.h"

#include <cstdlib>
#include <random>

namespace {

struct Source {
    Source() {
        const char* setting = std::getenv("QUIVERLINE_SEED");
        char* end = nullptr;
        const unsigned long fromSetting = setting != nullptr ? std::strtoul(setting, &end, 10) : 0;
        // The whole text must be a number: "42" seeds with 42, while "42x" stops at the x and
        // falls back to entropy.
        if (setting != nullptr && *setting != '\0' && end != nullptr && *end == '\0') {
            seed = static_cast<uint32_t>(fromSetting);
        } else {
            seed = std::random_device{}();
        }
        engine.seed(seed);
    }
    uint32_t seed = 0;
    std::mt19937 engine;
};

Source& source() {
    static Source instance;
    return instance;
}

}  // namespace

void Random::setSeed(uint32_t seed) {
    source().seed = seed;
    source().engine.seed(seed);
}

uint32_t Random::getSeed() {
    return source().seed;
}

int Random::rangeInt(int low, int high) {
    // An empty or one-value range returns without a draw, so it leaves the sequence where it was.
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high)(source().engine);
}

float Random::nextFloat() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(source().engine);
}
