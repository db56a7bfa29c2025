// How a timeline goes from one key to the next: in a straight line, holding the first value until
// the next key (stepped), or along a cubic curve given by two control points (0..1 on both axes).
#pragma once

#include <array>

namespace skeleton {

class KeyCurve {
public:
    enum class Type { LINEAR, STEPPED, CURVED };

    KeyCurve() = default;
    static KeyCurve linear() { return KeyCurve(); }
    static KeyCurve stepped();
    // The curve from (0, 0) to (1, 1) with control points (x1, y1) and (x2, y2); x1 and x2 are
    // clamped to 0..1 so that time never runs backwards.
    static KeyCurve curved(float x1, float y1, float x2, float y2);

    Type getType() const { return _type; }
    // The share of the way from the first value to the next (may leave 0..1 on overshooting curves)
    // at `progress`, the share of the time between the two keys (0..1).
    float apply(float progress) const;

private:
    static constexpr int kSamples = 12;

    Type _type = Type::LINEAR;
    float _x1 = 0.0f, _y1 = 0.0f, _x2 = 1.0f, _y2 = 1.0f;
    // x of the curve at kSamples + 1 even steps of its parameter: brackets the solve in apply().
    std::array<float, kSamples + 1> _xAt{};
};

}  // namespace skeleton
