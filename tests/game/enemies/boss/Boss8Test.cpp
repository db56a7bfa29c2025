// Boss 8's black hole: one at a time, moved through its places every "delay" seconds and back to
// the first, gone when the boss dies; no places, no black hole.
#include "game/battle/object/PhysicBlackHole.h"
#include "game/enemies/boss/Boss8.h"
#include "tests/game/enemies/boss/BossFrameScene.h"

namespace {

using boss_test::Enemy;

class Boss8Test : public boss_test::BossFrameScene {
protected:
    // The black holes in the world node.
    std::vector<engine::Node*> holes() const { return nodesWith<PhysicBlackHole>(); }
    // The centre of the only black hole (its body), points; fails when there is not exactly one.
    engine::Vec2 onlyHole() const {
        const std::vector<engine::Node*> found = holes();
        EXPECT_EQ(found.size(), 1u);
        if (found.size() != 1) return engine::Vec2();
        const b2Vec2 p = found[0]->getComponent<PhysicBlackHole>()->getBody()->GetPosition();
        return engine::Vec2(p.x, p.y) * GamePhysicsWorld::kPointsPerMetre;
    }
    static void expectNear(const engine::Vec2& a, const engine::Vec2& b) {
        EXPECT_NEAR(a.x, b.x, 0.5f);
        EXPECT_NEAR(a.y, b.y, 0.5f);
    }
};

TEST_F(Boss8Test, TheBlackHoleMovesThroughItsPlacesEveryDelay) {
    const Enemy boss = makeEnemy(Boss8::kEnemyName);
    frames(1);
    const engine::Vec2 b(kBossX, kBossY);
    const engine::Vec2 places[] = {b + engine::Vec2(-150, 120), b + engine::Vec2(-300, 260),
                                   b + engine::Vec2(-220, 380), b + engine::Vec2(-150, 120)};
    // Just before and just after each move (seconds after set-up).
    float now = 2.0f * kFrame;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const float move = 4.0f * static_cast<float>(i);
        if (i > 0) {
            run(move - 0.1f - now);
            expectNear(onlyHole(), places[i - 1]);
        }
        run(move + 0.1f - (i > 0 ? move - 0.1f : now));
        now = move + 0.1f;
        expectNear(onlyHole(), places[i]);
        EXPECT_EQ(boss.as<Boss8>()->getBlackHole(), holes()[0]);
    }
}

TEST_F(Boss8Test, TheBlackHoleGoesWithTheBossAndNoOtherComes) {
    const Enemy boss = makeEnemy(Boss8::kEnemyName);
    run(5.0f);
    ASSERT_EQ(holes().size(), 1u);
    boss.config->takeDamage(100000, false);
    ASSERT_TRUE(boss.state->isDead());
    EXPECT_TRUE(holes().empty());
    EXPECT_EQ(boss.as<Boss8>()->getBlackHole(), nullptr);
    EXPECT_EQ(boss.node->getActionByTag(Boss8::kMoveActionTag), nullptr);
    run(4.2f);  // past the next move, and the boss taken away
    EXPECT_TRUE(holes().empty());
}

TEST_F(Boss8Test, AnArrowThatKillsTheBossTakesTheBlackHoleAwayInsideThePhysicsStep) {
    const Enemy boss = makeEnemy(Boss8::kEnemyName);
    const engine::Rect body = boundsOf(boss.ai->getHitBoxes()[1]);
    // Level, from the right (the hole is on the player's side): nothing in between.
    launchPlayerArrow(engine::Vec2(body.getMaxX() + 100.0f, body.getMidY()), engine::Vec2(-2000.0f, 0.0f),
                      100000);
    ASSERT_GT(runUntil([&] { return boss.state->isDead(); }, 1.0f), 0.0f);
    EXPECT_TRUE(holes().empty());
    run(1.0f);
    EXPECT_TRUE(holes().empty());
}

TEST_F(Boss8Test, ABossTakenAwayAliveLeavesItsBlackHoleSafely) {
    const Enemy boss = makeEnemy(Boss8::kEnemyName);
    boss.node->removeFromParent();
    run(5.0f);  // the moves stopped with the boss; the hole lives on in the world
    ASSERT_EQ(holes().size(), 1u);
    holes()[0]->removeFromParent();
    frames(2);
}

TEST_F(Boss8Test, ABossKilledBeforeItsFirstFrameMakesNoBlackHole) {
    Character* node = placeEnemy(Boss8::kEnemyName);
    node->getComponent<EnemyConfig>()->takeDamage(100000, false);
    run(1.0f);
    EXPECT_TRUE(holes().empty());
}

TEST_F(Boss8Test, WithoutPlacesThereIsNoBlackHole) {
    const Enemy boss = makeEnemy(Boss8::kEnemyName, {{"skill", engine::Value("{\"delay\": 4}")}});
    run(9.0f);
    EXPECT_TRUE(holes().empty());
    EXPECT_EQ(boss.node->getActionByTag(Boss8::kMoveActionTag), nullptr);
}

}  // namespace
