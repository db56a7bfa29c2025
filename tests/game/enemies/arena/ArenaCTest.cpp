// Bosses 15, 16, 17, 18 and 20 with their real skeletons, table records and art in the arena,
// against the player's scripted shots: the mage that jumps through its places and still finds the
// player, the twin and its illusion, the drone master's drone, the five armour plates, the shield
// that stops body shots but not head shots.
#include <algorithm>
#include <vector>

#include "game/app/Utils.h"
#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "game/battle/object/PhysicsGround.h"
#include "game/enemies/boss/Boss15.h"
#include "game/enemies/boss/Boss16.h"
#include "game/enemies/boss/Boss17.h"
#include "game/enemies/boss/Boss17Drone.h"
#include "game/enemies/boss/Boss18.h"
#include "game/enemies/boss/Boss20.h"
#include "platform/skeleton/Skin.h"
#include "tests/game/enemies/arena/ArenaHarness.h"

namespace {

class ArenaC : public arena::ArenaTest {
protected:
    // Where the boss side's places lie (points).
    static bool onArenaSide(const engine::Vec2& p) {
        return p.x >= 650.0f && p.x <= 1250.0f && p.y >= 120.0f && p.y <= 600.0f;
    }
    // Inside the 1280 x 720 screen with a margin (points): a head there can be aimed at.
    static bool onScreen(const engine::Vec2& p) {
        return p.x >= 40.0f && p.x <= 1240.0f && p.y >= 40.0f && p.y <= 680.0f;
    }
    // Where an enemy's arrow ends: followed until it stops or leaves (points); its last position.
    engine::Vec2 landingOf(EnemyBulletPhysics* bullet) {
        engine::Node* node = bullet->getOwner();
        engine::Vec2 last = node->getPosition();
        runUntil(
            [&] {
                if (node->getParent() == nullptr || bullet->isStopped()) return true;
                last = node->getPosition();
                return false;
            },
            4.0f);
        return last;
    }
};

TEST_F(ArenaC, Boss15JumpsThroughItsPlacesInOrderAndFindsThePlayerFromEach) {
    scenes::Actor player = makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_15");
    auto* b = boss.as<Boss15>();
    ASSERT_NE(b, nullptr);
    const engine::ValueMap skill = boss.config->getSkillData();
    const std::vector<engine::Vec2> places = Utils::vectorPointFromValue(skill.at("teleport_pos"));
    ASSERT_GE(places.size(), 3u);
    engine::Node* ground = boss.node->getGroundNode();
    ASSERT_NE(ground, nullptr);

    for (size_t jump = 0; jump <= places.size(); ++jump) {
        const int from = b->getPlaceIndex();
        ASSERT_TRUE(runUntil([&] { return b->getPlaceIndex() != from; }, b->getPeriod() + 0.5f)) << jump;
        const size_t i = jump % places.size();
        EXPECT_EQ(ground->getPosition(), b->getOrigin() + places[i]) << "place " << i;
        const engine::Vec2 head = boxCentre(boss.ai, 0);
        EXPECT_TRUE(onArenaSide(ground->getPosition())) << "place " << i;
        EXPECT_TRUE(onScreen(head)) << "place " << i << ": " << head.x << ", " << head.y;
        if (jump == places.size()) break;

        // Its first arrow from there comes down on the player's side, with this place's ranges.
        std::vector<EnemyBulletPhysics*> shots;
        ASSERT_TRUE(runUntil(
            [&] {
                shots = newEnemyBullets();
                return !shots.empty();
            },
            b->getPeriod()))
            << "place " << i;
        const engine::Vec2 landed = landingOf(shots[0]);
        EXPECT_LT(landed.x, 450.0f) << "place " << i << ": the arrow ends at " << landed.x << ", "
                                    << landed.y;
    }

    // It is still hurt where it stands now.
    const int hp = boss.hp();
    ASSERT_TRUE(shootAt(player, boxCentre(boss.ai, 1), 35));
    EXPECT_TRUE(runUntil([&] { return boss.hp() < hp; }, 3.0f));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ArenaC, Boss16AndItsIllusionStandApartAndTheIllusionsDeathBringsTheNextJump) {
    scenes::Actor player = makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_16");
    auto* b = boss.as<Boss16>();
    ASSERT_NE(b, nullptr);
    engine::Node* ground = boss.node->getGroundNode();

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(runUntil([&] { return b->getIllusion() != nullptr; }, b->getPeriod() + 0.5f)) << round;
        frames(1);
        arena::Enemy illusion = describe(static_cast<Character*>(b->getIllusion()));
        EXPECT_EQ(illusion.as<Boss16>(), nullptr) << "a plain enemy";
        const skeleton::Skin* ghost = illusion.animation->getCurrentSpine()->getSkeleton().getSkin();
        ASSERT_NE(ghost, nullptr);
        EXPECT_EQ(ghost->getName(), "armor_00") << "the ghostly twin";
        EXPECT_GT(std::abs(illusion.node->getPositionX() - boss.node->getPositionX()) +
                      std::abs(illusion.node->getPositionY() - boss.node->getPositionY()),
                  100.0f)
            << "apart";
        EXPECT_TRUE(onArenaSide(illusion.node->getPosition()));
        EXPECT_TRUE(onArenaSide(ground->getPosition()));
        EXPECT_TRUE(onScreen(boxCentre(illusion.ai, 0)));
        EXPECT_TRUE(onScreen(boxCentre(boss.ai, 0)));
        EXPECT_LT(illusion.animation->getAnimationFaceDirection(), 0);
        const engine::Vec2 bossAt = ground->getPosition();

        // The illusion fights: its arrows fly at the player.
        std::vector<EnemyBulletPhysics*> shots;
        ASSERT_TRUE(runUntil(
            [&] {
                for (EnemyBulletPhysics* s : newEnemyBullets()) {
                    if (s->getOwner()->getPositionX() < illusion.node->getPositionX() + 80.0f &&
                        s->getOwner()->getPositionX() > illusion.node->getPositionX() - 80.0f) {
                        shots.push_back(s);
                    }
                }
                return !shots.empty();
            },
            5.0f));
        EXPECT_LT(shots[0]->getLaunchVelocity().x, 0.0f);

        // The player shoots it down; the boss stays put until "delay" after that.
        for (int shot = 0; shot < 4 && !illusion.state->isDead(); ++shot) {
            ASSERT_TRUE(shootAt(player, boxCentre(illusion.ai, 0), 35));
            runUntil([&] { return illusion.state->isDead(); }, 2.0f);
        }
        ASSERT_TRUE(illusion.state->isDead());
        EXPECT_EQ(b->getIllusion(), nullptr);
        run(b->getPeriod() - 0.2f);
        EXPECT_EQ(ground->getPosition(), bossAt);
        EXPECT_EQ(b->getIllusion(), nullptr);
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ArenaC, Boss17sDroneFliesToItsPostShootsAndIsShotDownThenTheNextComes) {
    scenes::Actor player = makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_17");
    auto* b = boss.as<Boss17>();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(runUntil([&] { return b->getDrone() != nullptr; }, b->getPeriod() + 0.5f));
    frames(1);
    arena::Enemy drone = describe(static_cast<Character*>(b->getDrone()));
    auto* d = drone.as<Boss17Drone>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(onArenaSide(d->getTarget())) << d->getTarget().x << ", " << d->getTarget().y;
    ASSERT_TRUE(runUntil([&] { return !d->isMoving(); }, 1.5f));
    EXPECT_EQ(drone.node->getPosition(), d->getTarget());
    EXPECT_LT(drone.animation->getAnimationFaceDirection(), 0);

    // It shoots from its post toward the player.
    std::vector<EnemyBulletPhysics*> shots;
    ASSERT_TRUE(runUntil(
        [&] {
            for (EnemyBulletPhysics* s : newEnemyBullets()) {
                if (s->getOwner()->getPosition().distance(d->getTarget()) < 60.0f) shots.push_back(s);
            }
            return !shots.empty();
        },
        3.0f));
    EXPECT_LT(shots[0]->getLaunchVelocity().x, 0.0f);

    // Shot down, the next comes "delay" after.
    for (int shot = 0; shot < 4 && !drone.state->isDead(); ++shot) {
        ASSERT_TRUE(shootAt(player, boxCentre(d, 1), 30));
        runUntil([&] { return drone.state->isDead(); }, 2.0f);
    }
    ASSERT_TRUE(drone.state->isDead());
    EXPECT_EQ(b->getDrone(), nullptr);
    run(b->getPeriod() - 0.2f);
    EXPECT_EQ(b->getDrone(), nullptr);
    ASSERT_TRUE(runUntil([&] { return b->getDrone() != nullptr; }, 0.5f));

    // The boss dies: so does its drone, at once.
    frames(1);
    arena::Enemy next = describe(static_cast<Character*>(b->getDrone()));
    boss.config->takeDamage(100000, false);
    EXPECT_TRUE(next.state->isDead());
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ArenaC, Boss18sFivePlatesTakeTheFirstFiveArrowsAndTheSixthHurts) {
    scenes::Actor player = makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_18");
    auto* b = boss.as<Boss18>();
    ASSERT_NE(b, nullptr);
    const int hp = boss.hp();
    for (int layer = 5; layer >= 1; --layer) {
        ASSERT_TRUE(shootAt(player, boxCentre(boss.ai, 1), 35));
        ASSERT_TRUE(runUntil([&] { return b->getLayers() < layer; }, 3.0f)) << "layer " << layer;
        EXPECT_EQ(boss.hp(), hp) << "layer " << layer;
        skeleton::TrackEntry* plate = boss.animation->getCurrentSpine()->getCurrent(layer + 1);
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->getAnimation().getName(), "armor_" + std::to_string(layer));
        run(0.3f);
    }
    ASSERT_TRUE(shootAt(player, boxCentre(boss.ai, 1), 35));
    EXPECT_TRUE(runUntil([&] { return boss.hp() < hp; }, 3.0f)) << "the sixth arrow hurts";

    // The plates grow back after "delay" and take the next arrow again.
    ASSERT_TRUE(runUntil([&] { return b->getLayers() == Boss18::kMaxLayers; }, b->getRegrowthDelay() + 1.5f));
    const int before = boss.hp();
    ASSERT_TRUE(shootAt(player, boxCentre(boss.ai, 0), 35));
    ASSERT_TRUE(runUntil([&] { return b->getLayers() == 4; }, 3.0f));
    EXPECT_EQ(boss.hp(), before);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ArenaC, Boss20sShieldStopsBodyShotsNotHeadShotsAndDropsInTurn) {
    scenes::Actor player = makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_20");
    auto* b = boss.as<Boss20>();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isShieldUp());
    ASSERT_TRUE(runUntil([&] { return b->getShieldObject() != nullptr; }, 1.0f));
    EXPECT_NE(b->getShieldObject()->getComponent<PhysicsGround>(), nullptr);

    // A steep shot over the shield at the head hurts while the shield is up.
    const int hp = boss.hp();
    ASSERT_TRUE(shootAt(player, boxCentre(boss.ai, 0), 65));
    ASSERT_TRUE(runUntil([&] { return boss.hp() < hp; }, 2.5f)) << "head shots pass";
    EXPECT_TRUE(b->isShieldUp());

    // Down, the body is open; the shield object is gone.
    ASSERT_TRUE(runUntil([&] { return !b->isShieldUp(); }, b->getShieldUpTime()));
    frames(1);
    EXPECT_EQ(b->getShieldObject(), nullptr);
    const int open = boss.hp();
    ASSERT_TRUE(shootAt(player, boxCentre(boss.ai, 1), 20));
    EXPECT_TRUE(runUntil([&] { return boss.hp() < open; }, 2.0f)) << "open, the body is hurt";

    // Up again: a flat shot at the body ends in the shield, in front of the boss.
    ASSERT_TRUE(runUntil([&] { return b->getShieldObject() != nullptr; }, b->getShieldDownTime() + 1.0f));
    const int shielded = boss.hp();
    const size_t before = playerArrows().size();
    ASSERT_TRUE(shootAt(player, boxCentre(boss.ai, 1), 20));
    PlayerBulletPhysics* stopped = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            const std::vector<PlayerBulletPhysics*> arrows = playerArrows();
            if (arrows.size() > before && arrows.back()->isStopped()) stopped = arrows.back();
            return stopped != nullptr;
        },
        2.5f));
    EXPECT_TRUE(b->isShieldUp());
    EXPECT_EQ(boss.hp(), shielded);
    EXPECT_LT(stopped->getOwner()->getPositionX(), boss.node->getPositionX() - 40.0f) << "stopped in front";
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ArenaC, Boss20sOwnArrowsLeaveThroughItsShield) {
    makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_20");
    auto* b = boss.as<Boss20>();
    ASSERT_NE(b, nullptr);
    // Shots for a few turns of the shield; each followed to where it ends.
    int shieldedShots = 0;
    for (int f = 0; f < 14 * 60; ++f) {
        frames(1);
        for (EnemyBulletPhysics* arrow : newEnemyBullets()) {
            const bool shielded = b->getShieldObject() != nullptr;
            shieldedShots += shielded ? 1 : 0;
            const engine::Vec2 landed = landingOf(arrow);
            EXPECT_LT(landed.x, 450.0f)
                << (shielded ? "shield up: " : "shield down: ") << landed.x << ", " << landed.y;
        }
    }
    EXPECT_GT(shieldedShots, 0);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
