// The player as the shipped character file makes it: a plank of its own whose top is where the
// feet stand, a head bar above the head, and a shield that the support item raises and that the
// player's own shots do not use up.
#include "BattleSceneHarness.h"
#include "game/battle/object/PhysicBlockShiled.h"
#include "game/battle/object/PhysicsGround.h"
#include "platform/engine/Sprite.h"

namespace scenes {
namespace {

using PlayerContentScene = BattleScene;

TEST_F(PlayerContentScene, ThePlayerStandsOnItsOwnPlankWithItsBarAboveItsHead) {
    Actor player = makePlayerOnItsPlatform(300.0f, 150.0f);
    ASSERT_FALSE(player.config->getGroundSettings().empty());
    engine::Node* plank = player.node->getGroundNode();
    ASSERT_NE(plank, nullptr) << "the character file gives the player no platform";
    auto* ground = plank->getComponent<PhysicsGround>();
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ground->getBody(), nullptr);
    const b2Fixture* top = ground->getBody()->GetFixtureList();
    ASSERT_NE(top, nullptr);
    const engine::Rect box = boundsOf(top);
    EXPECT_NEAR(box.getMaxY(), 150.0f, 0.5f) << "the plank's top is not at the feet";
    EXPECT_LT(box.getMinX(), 300.0f);
    EXPECT_GT(box.getMaxX(), 300.0f) << "the plank is not under the player";

    // The bar floats above the head box.
    player.config->updateHpBar();
    frames(1);
    const engine::Rect head = boundsOf(player.physics->getHitBoxes()[0]);
    const float barY = player.node->getPosition().y + player.node->getHpBarBackground()->getPosition().y;
    EXPECT_TRUE(player.node->getHpBar()->isVisible());
    EXPECT_GT(barY, head.getMaxY()) << "the head bar overlaps the head";
    EXPECT_LT(barY, head.getMaxY() + 60.0f) << "the head bar floats far above the head";
}

TEST_F(PlayerContentScene, TheShieldItemRaisesAShieldThePlayersOwnShotsLeaveWhole) {
    Actor player = makePlayer(200.0f, 150.0f);
    player.physics->useShield(10.0f, 1);  // a one-hit shield
    frames(1);
    engine::Node* shield = player.node->getChildByName(PlayerPhysics::kShieldName);
    ASSERT_NE(shield, nullptr) << "the character file gives the player no shield";
    auto* bubble = shield->getComponent<PhysicBlockShiled>();
    ASSERT_NE(bubble, nullptr);
    for (int shot = 0; shot < 3; ++shot) {
        shoot(player, engine::Vec2(150.0f, 60.0f));
        run(0.8f);
    }
    EXPECT_EQ(player.node->getChildByName(PlayerPhysics::kShieldName), shield)
        << "the player's own shot popped its one-hit shield";
    EXPECT_EQ(bubble->getHp(), 1);
}

}  // namespace
}  // namespace scenes
