// The autoplay's hand: its error is drawn from the seeded source (a seed replays it, a spread of
// zero draws nothing and leaves the pull as solved), spreads as set, and turns and stretches a pull.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "desktop/AutoplaySpread.h"
#include "game/app/Random.h"

class AutoplaySpreadTest : public ::testing::Test {
protected:
    void TearDown() override { Random::setSeed(1); }
};

TEST_F(AutoplaySpreadTest, TheSameSeedDrawsTheSameErrors) {
    const AutoplaySpread spread;
    std::vector<float> first;
    Random::setSeed(42);
    for (int i = 0; i < 5; ++i) {
        const AutoplaySpread::Error e = spread.draw();
        first.push_back(e.radians);
        first.push_back(e.factor);
    }
    Random::setSeed(42);
    for (int i = 0; i < 5; ++i) {
        const AutoplaySpread::Error e = spread.draw();
        EXPECT_EQ(e.radians, first[static_cast<size_t>(2 * i)]);
        EXPECT_EQ(e.factor, first[static_cast<size_t>(2 * i + 1)]);
    }
}

TEST_F(AutoplaySpreadTest, ASpreadOfZeroDrawsNothingAndAimsAsSolved) {
    const AutoplaySpread perfect{0.0f, 0.0f};
    Random::setSeed(7);
    const AutoplaySpread::Error e = perfect.draw();
    EXPECT_EQ(e.radians, 0.0f);
    EXPECT_EQ(e.factor, 1.0f);
    // The game's draws after it are those it would have made anyway.
    const int next = Random::rangeInt(0, 1000000);
    Random::setSeed(7);
    EXPECT_EQ(Random::rangeInt(0, 1000000), next);
    const engine::Vec2 pull = AutoplaySpread::apply(engine::Vec2(90.0f, 40.0f), e);
    EXPECT_EQ(pull.x, 90.0f);
    EXPECT_EQ(pull.y, 40.0f);
}

TEST_F(AutoplaySpreadTest, ErrorsSpreadAsSetAroundNone) {
    const AutoplaySpread spread{3.0f, 8.0f};
    Random::setSeed(3);
    const int n = 4000;
    double angle = 0.0, angle2 = 0.0, factor = 0.0, factor2 = 0.0;
    for (int i = 0; i < n; ++i) {
        const AutoplaySpread::Error e = spread.draw();
        const double degrees = e.radians * 180.0 / 3.14159265358979;
        angle += degrees;
        angle2 += degrees * degrees;
        factor += e.factor;
        factor2 += (e.factor - 1.0) * (e.factor - 1.0);
    }
    EXPECT_NEAR(angle / n, 0.0, 0.2);
    EXPECT_NEAR(std::sqrt(angle2 / n), 3.0, 0.2);
    EXPECT_NEAR(factor / n, 1.0, 0.01);
    EXPECT_NEAR(std::sqrt(factor2 / n), 0.08, 0.006);
}

TEST_F(AutoplaySpreadTest, AnErrorTurnsAndStretchesThePull) {
    const AutoplaySpread::Error e{static_cast<float>(3.14159265358979 / 2.0), 1.1f};
    const engine::Vec2 pull = AutoplaySpread::apply(engine::Vec2(100.0f, 0.0f), e);
    EXPECT_NEAR(pull.x, 0.0f, 1e-3f);
    EXPECT_NEAR(pull.y, 110.0f, 1e-3f);
}
