// Float maths with the same bits on x86-64 and arm64.
#include "platform/engine/StableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/engine/Geometry.h"

namespace {

uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

TEST(StableMath, Atan2IsTheCorrectlyRoundedAngleWhereTheFloatRoutineIsNot) {
    // An arrow's velocity in the first stage (metres per second) whose angle arm64's atan2f gives
    // one unit in the last place low (-0x1.b599ap-3): the flights parted from there on.
    const float vy = -0x1.a768d4p+2f;
    const float vx = 0x1.e7d5ap+4f;
    EXPECT_EQ(bitsOf(engine::stableAtan2(vy, vx)), bitsOf(-0x1.b5999ep-3f));
    EXPECT_EQ(bitsOf(engine::Vec2(vx, vy).getAngle()), bitsOf(-0x1.b5999ep-3f));
}

TEST(StableMath, Atan2KeepsTheQuadrantsAndTheSignedZeros) {
    const float pi = static_cast<float>(M_PI);
    struct Case {
        float y, x, angle;
    };
    const Case cases[] = {{0.0f, 1.0f, 0.0f},         {1.0f, 0.0f, pi / 2},   {0.0f, -1.0f, pi},
                          {-0.0f, -1.0f, -pi},        {-1.0f, 0.0f, -pi / 2}, {1.0f, 1.0f, pi / 4},
                          {-1.0f, -1.0f, -3 * pi / 4}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(engine::stableAtan2(c.y, c.x), c.angle) << c.y << ", " << c.x;
    }
    EXPECT_TRUE(std::signbit(engine::stableAtan2(-0.0f, 1.0f)));
    EXPECT_EQ(engine::stableAtan2(0.0f, 0.0f), 0.0f);
}
