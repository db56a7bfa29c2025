// How far the autoplay's hand strays from the pull it means to draw, as a person's does: a normal
// spread on the pull's angle (degrees) and on its length (percent), one draw per shot from the game's
// seeded source, so a seed replays exactly.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Geometry.h"

struct AutoplaySpread {
    // A steady player who is not perfect: most shots within four degrees and ten percent of the pull
    // meant.
    static constexpr float kSteadyDegrees = 2.0f;
    static constexpr float kSteadyPercent = 5.0f;

    float degrees = kSteadyDegrees;  // standard deviation of the angle's error
    float percent = kSteadyPercent;  // standard deviation of the length's error, in percent

    // One shot's error: an angle (radians) and a factor on the length.
    struct Error {
        float radians = 0.0f;
        float factor = 1.0f;
    };
    // Draws the next shot's error (nothing is drawn for a spread of zero).
    Error draw() const;
    // The pull with the error applied: turned by its angle, stretched by its factor.
    static engine::Vec2 apply(const engine::Vec2& pull, const Error& error);

    // "ANGLE,POWER" (degrees, percent, each 0 to 45); none with `error` set otherwise.
    static std::optional<AutoplaySpread> parse(const std::string& text, std::string& error);
};
