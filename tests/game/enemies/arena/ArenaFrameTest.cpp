// Bosses 7, 8 and 19 with their real skeletons, table records and art in the arena, against the
// player's scripted shots: the second bow's fan after its period, the black hole that swallows
// arrows aimed through it and moves on, the summoned trooper whose shield takes the first arrow.
#include <algorithm>
#include <vector>

#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "game/battle/object/PhysicBlackHole.h"
#include "game/enemies/boss/Boss19.h"
#include "game/enemies/boss/Boss19Trooper.h"
#include "game/enemies/boss/Boss7.h"
#include "game/enemies/boss/Boss8.h"
#include "tests/game/enemies/arena/ArenaHarness.h"

namespace {

class ArenaFrame : public arena::ArenaTest {
protected:
    std::vector<engine::Node*> blackHoles() const { return nodesWith<PhysicBlackHole>(); }
    static engine::Vec2 bodyCentre(engine::Node* node) {
        const b2Vec2 p = node->getComponent<PhysicsComponent>()->getBody()->GetPosition();
        return engine::Vec2(p.x, p.y) * GamePhysicsWorld::kPointsPerMetre;
    }
    // On screen, right of the player, within the player's reach in height.
    static bool inPlay(const engine::Vec2& p) {
        return p.x > kPlayerX + 100.0f && p.x <= 1250.0f && p.y >= 120.0f && p.y <= 600.0f;
    }
};

TEST_F(ArenaFrame, Boss7LoosesItsSecondBowsFanOnceAfterEachPeriod) {
    scenes::Actor player = makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_07");
    ASSERT_NE(boss.as<Boss7>(), nullptr);
    const float period = boss.as<Boss7>()->getPeriod();
    ASSERT_GT(period, 0.0f);

    // Releases (the bullets of one frame) over a little more than one period and a shot.
    struct Release {
        float at;
        std::vector<EnemyBulletPhysics*> arrows;
    };
    std::vector<Release> releases;
    const float shotDelay = boss.config->getShotDelay();
    const int n = static_cast<int>((period + 2.0f * shotDelay) / kFrame);
    for (int i = 1; i <= n; ++i) {
        // The player answers once, at its body (the last box: the first is its head when it has one).
        if (i == 60) shootAt(player, boxCentre(boss.ai, boss.ai->getHitBoxes().size() - 1));
        frames(1);
        std::vector<EnemyBulletPhysics*> fresh = newEnemyBullets();
        if (!fresh.empty()) releases.push_back({static_cast<float>(i) * kFrame, fresh});
    }
    ASSERT_GE(releases.size(), 4u);
    int fans = 0;
    for (size_t i = 0; i < releases.size(); ++i) {
        const Release& r = releases[i];
        const bool firstAfterPeriod = r.at > period && (i == 0 || releases[i - 1].at <= period);
        EXPECT_EQ(r.arrows.size(), firstAfterPeriod ? 3u : 1u) << "release at " << r.at << " s";
        fans += r.arrows.size() == 3 ? 1 : 0;
        for (EnemyBulletPhysics* arrow : r.arrows) {
            EXPECT_EQ(arrow->getImageName(), "arrow_boss_07");
            EXPECT_LT(arrow->getLaunchVelocity().x, 0.0f);  // at the player
        }
    }
    EXPECT_EQ(fans, 1);
    EXPECT_LT(boss.hp(), boss.config->getMaxHp()) << "and the player's reach it";
}

TEST_F(ArenaFrame, Boss8sBlackHoleSwallowsArrowsThroughItAndMovesOnAndGoesWithIt) {
    scenes::Actor player = makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_08");
    Boss8* b = boss.as<Boss8>();
    ASSERT_NE(b, nullptr);
    ASSERT_GE(b->getPlaces().size(), 2u);
    frames(1);
    ASSERT_EQ(blackHoles().size(), 1u);
    const engine::Vec2 first = bodyCentre(blackHoles()[0]);
    EXPECT_TRUE(inPlay(first)) << first.x << ", " << first.y;

    // An arrow aimed through the hole's core never comes out of it.
    const int hp = boss.hp();
    ASSERT_TRUE(shootAt(player, first, 30));
    run(2.0f);
    EXPECT_EQ(boss.hp(), hp);
    for (PlayerBulletPhysics* arrow : playerArrows()) {
        EXPECT_TRUE(arrow->isStopped() || arrow->getOwner()->getPositionX() < first.x)
            << "an arrow went past";
    }

    // The next places, one at a time, all in play.
    std::vector<engine::Vec2> visited{first};
    for (size_t i = 1; i <= b->getPlaces().size(); ++i) {
        run(b->getPeriod());
        ASSERT_EQ(blackHoles().size(), 1u);
        visited.push_back(bodyCentre(blackHoles()[0]));
        EXPECT_TRUE(inPlay(visited.back())) << visited.back().x << ", " << visited.back().y;
        EXPECT_NE(visited.back(), visited[i - 1]);
    }
    EXPECT_EQ(visited.back(), first) << "back to the first place";

    boss.config->takeDamage(100000, false);
    EXPECT_TRUE(blackHoles().empty());
    run(b->getPeriod() + 0.5f);
    EXPECT_TRUE(blackHoles().empty());
}

TEST_F(ArenaFrame, Boss19sTrooperArrivesTakesTheFirstArrowOnItsShieldAndDiesWithItsBoss) {
    scenes::Actor player = makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_19");
    Boss19* b = boss.as<Boss19>();
    ASSERT_NE(b, nullptr);
    const float delay = b->getSummonDelay();
    ASSERT_GT(delay, 0.0f);

    // Its shots are fire balls.
    bool sawFireBall = false;
    ASSERT_TRUE(runUntil(
        [&] {
            for (EnemyBulletPhysics* ball : newEnemyBullets()) {
                auto* skin = ball->getOwner()->getChildren().empty()
                                 ? nullptr
                                 : dynamic_cast<skeleton::SkeletonNode*>(ball->getOwner()->getChildren()[0]);
                sawFireBall = sawFireBall || (skin != nullptr && skin->getSkeletonData() != nullptr);
                EXPECT_FALSE(ball->allowStick());
            }
            return b->getTrooper() != nullptr;
        },
        delay + 0.5f));
    EXPECT_TRUE(sawFireBall);
    frames(1);
    arena::Enemy trooper = describe(dynamic_cast<Character*>(b->getTrooper()));
    auto* t = trooper.as<Boss19Trooper>();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(inPlay(trooper.node->getPosition() + engine::Vec2(0.0f, 120.0f)));
    EXPECT_LT(trooper.animation->getAnimationFaceDirection(), 0);
    run(0.6f);  // the shield is up
    ASSERT_EQ(t->getShieldFixture()->GetFilterData().categoryBits, EnemyAI::kCategory);

    // The player's first arrow at the shield: no damage, the shield is gone.
    const int hp = trooper.hp();
    ASSERT_TRUE(shootAt(player, boxCentre(t, 1), 25));
    ASSERT_TRUE(runUntil([&] { return !t->hasShield(); }, 2.5f));
    EXPECT_EQ(trooper.hp(), hp);
    frames(1);
    EXPECT_EQ(trooper.state->getStateInfo(State::Idle).animationName, "idle2");
    EXPECT_EQ(t->getShieldFixture()->GetFilterData().categoryBits, 0);
    // The next at its body hurts it.
    ASSERT_TRUE(shootAt(player, boxCentre(t, 2), 25));
    EXPECT_TRUE(runUntil([&] { return trooper.hp() < hp || trooper.state->isDead(); }, 2.5f));

    // The boss dies: so does its trooper, at once.
    if (!trooper.state->isDead()) {
        boss.config->takeDamage(100000, false);
        EXPECT_TRUE(trooper.state->isDead());
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
