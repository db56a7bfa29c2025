// A worked-out shot: the drag is solved from the ballistics for the dummy's head, the arrow flies
// under the battle's gravity and deals the head-shot damage of the player's real stats.
#include <algorithm>

#include "BattleSceneHarness.h"

namespace scenes {
namespace {

class HeadShotScene : public BattleScene {};

TEST_F(HeadShotScene, ASolvedDragLandsOnTheDummysHeadForTheHeadShotDamage) {
    Actor player = makePlayer(200.0f, 150.0f);
    Actor dummy = makeDummy(900.0f, 150.0f);
    ASSERT_EQ(dummy.physics->getHitBoxes().size(), 2u);  // head, body
    ASSERT_EQ(player.config->getHitInfo().pierceChance, 0.0f) << "the starting bow ignores no defence";
    ASSERT_EQ(player.config->getHitInfo().critChance, 0.0f) << "the starting bow never crits";

    const engine::Rect head = boundsOf(dummy.physics->getHitBoxes()[0]);
    const engine::Rect body = boundsOf(dummy.physics->getHitBoxes()[1]);
    ASSERT_GT(head.getMinY(), body.getMidY()) << "the head box sits above the body box";
    const float angle = 30.0f * 0.017453292f;
    const engine::Vec2 target(head.getMidX(), head.getMidY());
    shoot(player, dragThrough(player, target, angle));

    const int hpBefore = dummy.config->getHp();
    const int damage = player.config->getHitInfo().damage;
    EXPECT_EQ(damage, player.config->getAttack());
    EXPECT_GT(damage, 0);

    for (int frame = 0; frame < 120 && dummy.config->getHp() == hpBefore; ++frame) frames(1);
    ASSERT_NE(dummy.config->getHp(), hpBefore) << "the arrow never struck the dummy";
    EXPECT_EQ(dummy.config->getLastHitInfo().hitPart, 0) << "struck the body, not the head";
    EXPECT_EQ(hpBefore - dummy.config->getHp(), 200 * damage / 100 - dummy.config->getDefence());
    frames(2);
    EXPECT_TRUE(arrows().empty()) << "an arrow that struck an actor goes";

    // The same drag a full body lower strikes the body for the plain damage.
    dummy.config->setHp(hpBefore);
    const engine::Vec2 low(body.getMidX(), body.getMidY());
    shoot(player, dragThrough(player, low, angle));
    for (int frame = 0; frame < 120 && dummy.config->getHp() == hpBefore; ++frame) frames(1);
    EXPECT_EQ(dummy.config->getLastHitInfo().hitPart, 1);
    EXPECT_EQ(hpBefore - dummy.config->getHp(), std::max(damage - dummy.config->getDefence(), 1));
}

}  // namespace
}  // namespace scenes
