/*
 * Evaluates easing curves in closed form on clamped progress and finds a curve by its package
 * name.
 */
#include "platform/ui/Ease.h"

#include <cmath>
#include <utility>

namespace ui {

namespace {

constexpr float kPi = 3.14159265358979f;

float bounceOut(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

float applyEase(Ease ease, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::SineIn:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::SineOut:
            return std::sin(t * kPi / 2.0f);
        case Ease::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return t * (2.0f - t);
        case Ease::QuadInOut:
            // The halves meet at 0.5 and mirror each other: 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::CubicIn:
            return t * t * t;
        case Ease::CubicOut: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::CubicInOut:
            return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
        case Ease::BackOut: {
            constexpr float s = 1.70158f;
            float u = t - 1.0f;
            // Starts at 0, passes 1 on the way (about 1.088 at t = 0.5) and settles back to 1.
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::ElasticOut:
            // The formula ends near 1.0005 at t = 1, so the ends are returned exactly.
            if (t == 0.0f || t == 1.0f) return t;
            return std::pow(2.0f, -10.0f * t) * std::sin((t - 0.075f) * (2.0f * kPi) / 0.3f) + 1.0f;
        case Ease::BounceOut:
            return bounceOut(t);
    }
    return t;
}

// Names match exactly, including case; `out` is left untouched when none does.
bool easeFromName(std::string_view name, Ease& out) {
    static const std::pair<std::string_view, Ease> kNames[] = {
        {"linear", Ease::Linear},         {"sineIn", Ease::SineIn},   {"sineOut", Ease::SineOut},
        {"sineInOut", Ease::SineInOut},   {"quadIn", Ease::QuadIn},   {"quadOut", Ease::QuadOut},
        {"quadInOut", Ease::QuadInOut},   {"cubicIn", Ease::CubicIn}, {"cubicOut", Ease::CubicOut},
        {"cubicInOut", Ease::CubicInOut}, {"backOut", Ease::BackOut}, {"elasticOut", Ease::ElasticOut},
        {"bounceOut", Ease::BounceOut},
    };
    for (const auto& entry : kNames) {
        if (entry.first == name) {
            out = entry.second;
            return true;
        }
    }
    return false;
}

}  // namespace ui
