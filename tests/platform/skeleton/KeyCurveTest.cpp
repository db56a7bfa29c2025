// How keys shape values: straight, stepped and curved segments, values at and between key times.
#include "platform/skeleton/KeyCurve.h"

#include <gtest/gtest.h>

#include "platform/skeleton/BoneTimeline.h"
#include "platform/skeleton/SlotColorTimeline.h"

namespace {

using skeleton::KeyCurve;

// Checks how a KeyCurve turns progress through a segment, 0 to 1, into the share of the value
// change reached, and how timelines use that share between two keys. The curve tests call apply
// directly and compare with worked-out values; the timeline tests add keys in time order and
// sample at, between and after them. The curve stored in a key shapes the segment that starts at
// that key.
struct CurveCase {
    const char* label;
    KeyCurve curve;
    float progress;
    float expected;
};

TEST(KeyCurveTest, SharesOfTheWayAlongEachKindOfSegment) {
    // x1 = 1/3, x2 = 2/3 make time run evenly along the curve, so y has a closed form:
    // y1 = 0, y2 = 1 is 3t^2 - 2t^3; y1 = -1, y2 = 2 dips below the start before rising.
    const KeyCurve smooth = KeyCurve::curved(1.0f / 3, 0.0f, 2.0f / 3, 1.0f);
    // At a quarter of the way, y = 3 * 0.5625 * 0.25 * -1 + 3 * 0.75 * 0.0625 * 2 + 0.015625 =
    // -0.125, so a share may leave the range 0 to 1.
    const KeyCurve dipping = KeyCurve::curved(1.0f / 3, -1.0f, 2.0f / 3, 2.0f);
    const CurveCase cases[] = {
        {"linear start", KeyCurve::linear(), 0.0f, 0.0f},
        {"linear quarter", KeyCurve::linear(), 0.25f, 0.25f},
        {"linear end", KeyCurve::linear(), 1.0f, 1.0f},
        {"stepped holds", KeyCurve::stepped(), 0.0f, 0.0f},
        {"stepped holds to the end", KeyCurve::stepped(), 0.999f, 0.0f},
        {"stepped at the next key", KeyCurve::stepped(), 1.0f, 1.0f},
        {"curve start", smooth, 0.0f, 0.0f},
        {"curve quarter", smooth, 0.25f, 0.15625f},
        {"curve middle", smooth, 0.5f, 0.5f},
        {"curve three quarters", smooth, 0.75f, 0.84375f},
        {"curve end", smooth, 1.0f, 1.0f},
        {"dip below the start", dipping, 0.25f, -0.125f},
        {"dip middle", dipping, 0.5f, 0.5f},
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(c.curve.apply(c.progress), c.expected, 1e-4f) << c.label;
    }
}

TEST(KeyCurveTest, UnevenTimeIsSolvedAlongTheCurve) {
    // An ease-in: time runs unevenly along the curve, so the share must be solved for, not read off.
    const float x1 = 0.42f, y1 = 0.0f, x2 = 1.0f, y2 = 1.0f;
    const KeyCurve curve = KeyCurve::curved(x1, y1, x2, y2);
    // Picks points by curve parameter, where x and y are both plain sums, then asks apply to find
    // y from x alone. For t = 0.5, x is 0.6575 and y is 0.5.
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f, 0.95f}) {
        const float u = 1.0f - t;
        const float x = 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t;
        const float y = 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t;
        EXPECT_NEAR(curve.apply(x), y, 1e-4f) << "at curve parameter " << t;
    }
}

TEST(KeyCurveTest, BoneKeysGiveTheirValuesAtTheirTimesAndShapeTheWayBetween) {
    using Key = skeleton::BoneTimeline::Key;
    skeleton::BoneTimeline timeline(0, skeleton::BoneTimeline::Property::ROTATE);
    timeline.addKey(Key{0.0f, 0.0f, 0.0f, KeyCurve::linear()});
    timeline.addKey(Key{0.5f, 10.0f, 0.0f, KeyCurve::curved(1.0f / 3, 0.0f, 2.0f / 3, 1.0f)});
    // Stepped, so 40 holds until the key at 2 s, even at 1.999 s.
    timeline.addKey(Key{1.0f, 40.0f, 0.0f, KeyCurve::stepped()});
    timeline.addKey(Key{2.0f, 100.0f, 0.0f, KeyCurve::linear()});
    const struct {
        float time;
        float angle;
    } cases[] = {
        {0.0f, 0.0f},   {0.25f, 5.0f}, {0.5f, 10.0f},   {0.625f, 10.0f + 30.0f * 0.15625f},
        {1.0f, 40.0f},  {1.5f, 40.0f}, {1.999f, 40.0f}, {2.0f, 100.0f},
        {5.0f, 100.0f},
    };
    // The sample at 0.625 s is a quarter into the curved segment, giving 10 + 30 * 0.15625 =
    // 14.6875. At 5 s the last key's value holds.
    for (const auto& c : cases) {
        // No case expects -1, so a sample that wrote nothing would fail. Rotation uses only the
        // first value.
        float angle = -1.0f, unused = 0.0f;
        timeline.sample(c.time, angle, unused);
        EXPECT_NEAR(angle, c.angle, 1e-3f) << "at " << c.time << " s";
    }
}

TEST(KeyCurveTest, ColourKeysMixEveryChannel) {
    skeleton::SlotColorTimeline timeline(0);
    timeline.addKey({0.0f, engine::Color4B(255, 0, 0, 255), KeyCurve::linear()});
    timeline.addKey({1.0f, engine::Color4B(0, 0, 255, 55), KeyCurve::linear()});
    EXPECT_EQ(timeline.sample(0.0f), engine::Color4B(255, 0, 0, 255));
    // Red and blue meet at 127.5 and round up to 128; alpha is half way from 255 to 55.
    EXPECT_EQ(timeline.sample(0.5f), engine::Color4B(128, 0, 128, 155));
    EXPECT_EQ(timeline.sample(3.0f), engine::Color4B(0, 0, 255, 55));
}

}  // namespace
