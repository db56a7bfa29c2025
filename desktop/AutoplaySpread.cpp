/*
 * Gives each shot a random error in angle and length and applies it to the pull. draw() makes the
 * error, apply() turns and stretches the pull by it, and parse() reads the two spreads from text.
 * Each error that is switched on takes two numbers from the shared random source.
 */
#include "desktop/AutoplaySpread.h"

#include <cmath>
#include <cstdlib>

#include "game/app/Random.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// A pull is never shortened to nothing nor doubled, whatever the draw.
constexpr float kShortestFactor = 0.5f;
constexpr float kLongestFactor = 1.5f;
constexpr float kMostSpread = 45.0f;

// A standard normal draw (Box-Muller on two draws of the seeded source).
float normal() {
    const float u = 1.0f - Random::nextFloat();  // (0, 1]: the logarithm stays finite
    const float v = Random::nextFloat();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * kPi * v);
}

// The number must fill the whole text, so "5x" fails, and so do "nan" and "46". The value may be
// overwritten even on failure.
bool readSpread(const std::string& text, float& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value) && value >= 0.0f && value <= kMostSpread;
}

}  // namespace

AutoplaySpread::Error AutoplaySpread::draw() const {
    Error error;
    // The angle is drawn before the length; swapping them would change what a seed replays.
    if (degrees > 0.0f) error.radians = normal() * degrees * kPi / 180.0f;
    if (percent > 0.0f) {
        error.factor = 1.0f + normal() * percent / 100.0f;
        // At 45 percent, a draw of -2 gives 1 - 0.9 = 0.1, which is raised to 0.5.
        error.factor = std::fmin(kLongestFactor, std::fmax(kShortestFactor, error.factor));
    }
    return error;
}

engine::Vec2 AutoplaySpread::apply(const engine::Vec2& pull, const Error& error) {
    const float c = std::cos(error.radians);
    const float s = std::sin(error.radians);
    return engine::Vec2(pull.x * c - pull.y * s, pull.x * s + pull.y * c) * error.factor;
}

std::optional<AutoplaySpread> AutoplaySpread::parse(const std::string& text, std::string& error) {
    const size_t comma = text.find(',');
    AutoplaySpread spread;
    // The split is at the first comma, so "2,5,7" fails on "5,7".
    if (comma == std::string::npos || !readSpread(text.substr(0, comma), spread.degrees) ||
        !readSpread(text.substr(comma + 1), spread.percent)) {
        error =
            "--aim-spread takes ANGLE,POWER (degrees and percent, 0 to 45), such as 2,5, not '" + text + "'";
        return std::nullopt;
    }
    return spread;
}
