// Float maths that gives the same bits on every processor the game ships for (x86-64, arm64), where
// the C library's own float routine does not.
#pragma once

#include <cmath>

namespace engine {

// atan2 in radians, (-pi, pi]. The C library's float atan2f rounds differently on arm64 than on
// x86-64 (about one input pair in a thousand, by one unit in the last place), and an arrow's angle
// taken from its velocity every step would carry that into the flight; its double routine, rounded
// once to float, agrees on both.
inline float stableAtan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

}  // namespace engine
