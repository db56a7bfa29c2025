#include "platform/skeleton/KeyCurve.h"

#include <algorithm>

namespace skeleton {

namespace {

// One coordinate of the cubic from 0 to 1 with control values p1 and p2, at parameter t.
float cubic(float p1, float p2, float t) {
    const float u = 1.0f - t;
    return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
}

float cubicSlope(float p1, float p2, float t) {
    const float u = 1.0f - t;
    return 3.0f * u * u * p1 + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (1.0f - p2);
}

}  // namespace

KeyCurve KeyCurve::stepped() {
    KeyCurve curve;
    curve._type = Type::STEPPED;
    return curve;
}

KeyCurve KeyCurve::curved(float x1, float y1, float x2, float y2) {
    KeyCurve curve;
    curve._type = Type::CURVED;
    curve._x1 = std::clamp(x1, 0.0f, 1.0f);
    curve._y1 = y1;
    curve._x2 = std::clamp(x2, 0.0f, 1.0f);
    curve._y2 = y2;
    for (int i = 0; i <= kSamples; ++i) {
        curve._xAt[i] = cubic(curve._x1, curve._x2, static_cast<float>(i) / kSamples);
    }
    return curve;
}

float KeyCurve::apply(float progress) const {
    switch (_type) {
        case Type::LINEAR:
            return progress;
        case Type::STEPPED:
            return progress >= 1.0f ? 1.0f : 0.0f;
        case Type::CURVED:
            break;
    }
    if (progress <= 0.0f) return 0.0f;
    if (progress >= 1.0f) return 1.0f;
    // With both control x in 0..1 the curve's x only grows, so the sample table brackets the
    // parameter; a few Newton steps from the bracket's straight-line guess finish the solve.
    int i = static_cast<int>(std::upper_bound(_xAt.begin(), _xAt.end(), progress) - _xAt.begin()) - 1;
    i = std::clamp(i, 0, kSamples - 1);
    const float span = _xAt[i + 1] - _xAt[i];
    const float share = span > 0.0f ? (progress - _xAt[i]) / span : 0.0f;
    const float low = static_cast<float>(i) / kSamples, high = static_cast<float>(i + 1) / kSamples;
    float t = low + share * (high - low);
    for (int step = 0; step < 3; ++step) {
        const float slope = cubicSlope(_x1, _x2, t);
        if (slope <= 1e-6f) break;
        t = std::clamp(t - (cubic(_x1, _x2, t) - progress) / slope, low, high);
    }
    return cubic(_y1, _y2, t);
}

}  // namespace skeleton
