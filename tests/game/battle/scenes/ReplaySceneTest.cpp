// Replays: the same busy field with the same shots, run twice from a fresh start, moves every arrow
// through the same places frame for frame and leaves the same hit points.
#include <vector>

#include "BattleSceneHarness.h"

namespace scenes {
namespace {

class ReplayScene : public BattleScene {
protected:
    struct Trace {
        std::vector<std::vector<engine::Vec2>> arrows;  // per frame, the arrows' positions (points)
        std::vector<int> dummyHp;                       // per frame
        bool operator==(const Trace& o) const { return arrows == o.arrows && dummyHp == o.dummyHp; }
    };
    Trace play() {
        Field field = makeField();
        Trace trace;
        for (int frame = 0; frame < 240; ++frame) {
            if (frame % 20 == 0 && frame < 180) volley(field, frame / 20);
            frames(1);
            std::vector<engine::Vec2> places;
            for (PlayerBulletPhysics* arrow : arrows()) places.push_back(arrow->getOwner()->getPosition());
            trace.arrows.push_back(places);
            trace.dummyHp.push_back(field.dummy.config->getHp());
        }
        return trace;
    }
};

TEST_F(ReplayScene, TheSameSceneTwiceGivesTheSameArrowsFrameForFrame) {
    const Trace first = play();
    TearDown();
    SetUp();
    const Trace second = play();

    // Something happened: arrows flew (a fan of three at once) and the dummy was struck.
    size_t most = 0;
    for (const auto& places : first.arrows) most = std::max(most, places.size());
    EXPECT_GE(most, 3u);
    EXPECT_LT(first.dummyHp.back(), first.dummyHp.front());

    ASSERT_EQ(first.arrows.size(), second.arrows.size());
    for (size_t frame = 0; frame < first.arrows.size(); ++frame) {
        ASSERT_EQ(first.arrows[frame], second.arrows[frame]) << "frame " << frame;
        ASSERT_EQ(first.dummyHp[frame], second.dummyHp[frame]) << "frame " << frame;
    }
}

}  // namespace
}  // namespace scenes
