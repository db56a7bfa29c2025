// The player's arrows against the stage objects of the real object file: welding into wood logs,
// grounds that break, black holes that swallow or bend, shields passed from inside and met outside.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "BattleSceneHarness.h"
#include "game/app/JSONParser.h"
#include "game/battle/object/PhysicBlackHole.h"
#include "game/battle/object/PhysicBlockShiled.h"
#include "game/battle/object/PhysicsGround.h"
#include "game/battle/object/PhysicsWoodLog.h"

namespace scenes {
namespace {

constexpr float kDegrees = 0.017453292f;  // radians per degree

class StageObjectScene : public BattleScene {
protected:
    // Frames until `done` holds, at most `limit`; the number of frames run.
    template <class Done>
    int runUntil(Done done, int limit = 240) {
        int n = 0;
        while (n < limit && !done()) {
            frames(1);
            ++n;
        }
        return n;
    }
    static bool inWorld(engine::Node* node, engine::Node* world) { return node->getParent() == world; }
};

TEST_F(StageObjectScene, AnArrowWeldsIntoAWoodLogForFiveSecondsThenGoes) {
    Actor player = makePlayer(200.0f, 150.0f);
    engine::Node* log = makeObject(at(600.0f, 150.0f), "wood_log");  // 60 x 200, bottom left given
    log->retain();
    frames(1);
    ASSERT_NE(log->getComponent<PhysicsWoodLog>(), nullptr);
    const engine::Vec2 centre = log->getPosition();
    EXPECT_EQ(centre, engine::Vec2(630.0f, 250.0f));

    shoot(player, dragThrough(player, centre, 25.0f * kDegrees));
    runUntil([&] { return !arrows().empty() && arrows()[0]->isWelded(); });
    ASSERT_EQ(arrows().size(), 1u);
    PlayerBulletPhysics* arrow = arrows()[0];
    ASSERT_TRUE(arrow->isWelded());
    // Stuck in the log's near face, not through it.
    const engine::Vec2 stuck = arrow->getOwner()->getPosition();
    EXPECT_NEAR(stuck.x, 600.0f - 30.0f, 12.0f);
    EXPECT_GT(stuck.y, 150.0f);
    EXPECT_LT(stuck.y, 350.0f);

    run(PlayerBulletPhysics::kWeldSeconds - 0.1f);
    ASSERT_EQ(arrows().size(), 1u) << "went before its five seconds";
    EXPECT_EQ(arrows()[0]->getOwner()->getPosition(), stuck) << "a welded arrow stays put";
    run(0.2f);
    EXPECT_TRUE(arrows().empty()) << "still there after five seconds";
    EXPECT_TRUE(inWorld(log, worldNode)) << "a log without durability lasts";
    log->release();
}

TEST_F(StageObjectScene, AnArrowWeldedInALogGoesWhenTheLogBreaks) {
    Actor player = makePlayer(200.0f, 150.0f);
    engine::ValueMap settings = at(600.0f, 150.0f);
    settings["durability"] = engine::Value(2);
    engine::Node* log = makeObject(settings, "wood_log");
    log->retain();
    frames(1);
    const engine::Vec2 centre = log->getPosition();

    shoot(player, dragThrough(player, centre + engine::Vec2(0.0f, 50.0f), 25.0f * kDegrees));
    runUntil([&] { return !arrows().empty() && arrows()[0]->isWelded(); });
    ASSERT_EQ(arrows().size(), 1u);
    engine::Node* first = arrows()[0]->getOwner();
    first->retain();
    ASSERT_TRUE(arrows()[0]->isWelded());

    // The second arrow is the log's last hit: the log breaks and takes the welded arrow with it,
    // long before the weld's five seconds.
    shoot(player, dragThrough(player, centre - engine::Vec2(0.0f, 50.0f), 25.0f * kDegrees));
    const int n = runUntil([&] { return !inWorld(log, worldNode); }, 120);
    EXPECT_FALSE(inWorld(log, worldNode)) << "the log did not break on its second hit";
    EXPECT_LT(n * kFrame, 2.0f);
    EXPECT_EQ(first->getParent(), nullptr) << "the welded arrow outlived its log";
    frames(2);
    EXPECT_TRUE(arrows().empty());
    first->release();
    log->release();
}

// A ground breaks on its third hit, whether the map gives the durability or the object file does.
TEST_F(StageObjectScene, AGroundOfDurabilityThreeBreaksOnTheThirdHit) {
    struct Case {
        const char* name;
        int durability;  // given by the map; 0: none (the object file's)
    };
    for (const Case& c : {Case{"ground", 3}, Case{"crystal", 0}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Actor player = makePlayer(200.0f, 150.0f);
        engine::ValueMap settings = at(560.0f, 200.0f);
        if (c.durability > 0) {
            settings["durability"] = engine::Value(c.durability);
            settings["size"] = JSONParser::valueFromString("[60, 120]");
        }
        engine::Node* ground = makeObject(settings, c.name);
        ground->retain();
        frames(1);
        auto* component = ground->getComponent<PhysicsGround>();
        ASSERT_NE(component, nullptr);
        ASSERT_EQ(component->getDurability(), 3);
        const engine::Vec2 centre = ground->getPosition();
        for (int hit = 1; hit <= 3; ++hit) {
            SCOPED_TRACE(hit);
            const int before = component->getDurability();
            shoot(player, dragThrough(player, centre, 25.0f * kDegrees));
            runUntil([&] { return component->getDurability() < before || !inWorld(ground, worldNode); });
            frames(2);
            EXPECT_EQ(inWorld(ground, worldNode), hit < 3);
            if (hit < 3) {
                EXPECT_EQ(component->getDurability(), 3 - hit);
            }
        }
        ground->release();
    }
}

TEST_F(StageObjectScene, ABlackHoleSwallowsArrowsShotIntoItAndBendsOneShotWide) {
    Actor player = makePlayer(150.0f, 150.0f);
    engine::Node* hole = makeObject(at(600.0f, 250.0f), "black_hole");
    frames(1);
    auto* blackHole = hole->getComponent<PhysicBlackHole>();
    ASSERT_NE(blackHole, nullptr);
    ASSERT_GT(blackHole->getMassRadius(), blackHole->getCoreRadius());
    // The centre the circles stand on, in the world node's space.
    const b2Vec2 body = blackHole->getBody()->GetPosition();
    const engine::Vec2 core(body.x * GamePhysicsWorld::kPointsPerMetre,
                            body.y * GamePhysicsWorld::kPointsPerMetre);

    // Three shots at the core from different angles: each goes inside the pull circle.
    for (float degrees : {40.0f, 50.0f, 60.0f}) {
        SCOPED_TRACE(degrees);
        shoot(player, dragThrough(player, core, degrees * kDegrees));
        runUntil([&] { return !arrows().empty(); }, 10);
        ASSERT_EQ(arrows().size(), 1u);
        engine::Node* arrow = arrows()[0]->getOwner();
        arrow->retain();
        engine::Vec2 last = arrow->getPosition();
        runUntil([&] {
            if (arrow->getParent() != nullptr) last = arrow->getPosition();
            return arrow->getParent() == nullptr;
        });
        EXPECT_EQ(arrow->getParent(), nullptr);
        EXPECT_LT(last.distance(core), blackHole->getMassRadius()) << "went outside the pull circle";
        arrow->release();
        frames(1);
    }

    // One shot aimed past the core, through the pull circle's rim: pulled off its free flight
    // towards the core, yet it flies on beyond the black hole.
    const engine::Vec2 wide = core + engine::Vec2(0.0f, blackHole->getMassRadius() * 0.8f);
    shoot(player, dragThrough(player, wide, 45.0f * kDegrees));
    runUntil([&] { return !arrows().empty(); }, 10);
    ASSERT_EQ(arrows().size(), 1u);
    engine::Node* arrow = arrows()[0]->getOwner();
    arrow->retain();
    PlayerBulletPhysics* flight = arrows()[0];
    frames(1);  // the arrow's first update gives it its body and launch place
    const engine::Vec2 from = flight->getLaunchPosition();
    const engine::Vec2 v = flight->getLaunchVelocity();
    const float g = -GamePhysicsWorld::kGravityY * GamePhysicsWorld::kPointsPerMetre;
    float bend = 0.0f;  // the largest drop below the free flight's height at the same x, points
    bool passed = false;
    runUntil([&] {
        if (arrow->getParent() == nullptr) return true;
        const engine::Vec2 p = arrow->getPosition();
        const float t = (p.x - from.x) / v.x;
        const float free = from.y + v.y * t - g * t * t * 0.5f - g * kFrame * t * 0.5f;
        bend = std::max(bend, free - p.y);
        passed = passed || p.x > core.x + blackHole->getMassRadius();
        return passed;
    });
    EXPECT_TRUE(passed) << "the wide shot was swallowed or lost";
    EXPECT_GT(bend, 10.0f) << "the wide shot was not bent towards the core";
    arrow->release();
}

TEST_F(StageObjectScene, AnArrowLeavesItsShootersShieldAndIsStoppedByAnothers) {
    Actor player = makePlayer(200.0f, 150.0f);
    Actor dummy = makeDummy(900.0f, 150.0f);
    player.physics->useShield(30.0f, 5);
    dummy.physics->useShield(30.0f, 5);
    frames(1);
    engine::Node* ownShield = player.node->getChildByName(PlayerPhysics::kShieldName);
    engine::Node* otherShield = dummy.node->getChildByName(PlayerPhysics::kShieldName);
    ASSERT_NE(ownShield, nullptr);
    ASSERT_NE(otherShield, nullptr);
    auto* other = otherShield->getComponent<PhysicBlockShiled>();
    ASSERT_NE(other, nullptr);
    const b2Vec2 b = other->getBody()->GetPosition();
    const engine::Vec2 otherCentre(b.x * GamePhysicsWorld::kPointsPerMetre,
                                   b.y * GamePhysicsWorld::kPointsPerMetre);
    const float radius = 100.0f;

    const int hpBefore = dummy.config->getHp();
    const engine::Rect head = boundsOf(dummy.physics->getHitBoxes()[0]);
    shoot(player, dragThrough(player, engine::Vec2(head.getMidX(), head.getMidY()), 30.0f * kDegrees));
    runUntil([&] { return !arrows().empty(); }, 10);
    ASSERT_EQ(arrows().size(), 1u);
    engine::Node* arrow = arrows()[0]->getOwner();
    arrow->retain();
    const engine::Vec2 ownCentre = player.node->getPosition() + engine::Vec2(0.0f, 80.0f);
    EXPECT_LT(arrow->getPosition().distance(ownCentre), radius) << "the arrow starts inside its own shield";
    engine::Vec2 last = arrow->getPosition();
    float farthest = 0.0f;  // from the shooter's shield, points
    runUntil([&] {
        if (arrow->getParent() == nullptr) return true;
        last = arrow->getPosition();
        farthest = std::max(farthest, last.distance(ownCentre));
        return false;
    });
    EXPECT_EQ(arrow->getParent(), nullptr);
    EXPECT_GT(farthest, radius) << "the arrow did not get out of its shooter's shield";
    // Its last place before going: the tip at the rim, the node half an arrow and up to a frame's
    // flight outside.
    EXPECT_GT(last.distance(otherCentre), radius) << "went into the other shield";
    EXPECT_LT(last.distance(otherCentre), radius + 60.0f) << "not stopped at the other shield's rim";
    EXPECT_EQ(dummy.config->getHp(), hpBefore) << "the shield let the arrow through";
    EXPECT_EQ(other->getHp(), 4);
    // The shot on its way out of its own shield does not use that shield up.
    EXPECT_EQ(ownShield->getComponent<PhysicBlockShiled>()->getHp(), 5);
    arrow->release();
}

}  // namespace
}  // namespace scenes
