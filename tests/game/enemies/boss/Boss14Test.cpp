// Boss 14: hurt only through its head, each hit a head shot; its wood logs come back as a full set
// "delay" seconds after the last one breaks, while the boss lives.
#include "game/battle/object/PhysicsWoodLog.h"
#include "game/enemies/boss/Boss14.h"
#include "tests/game/enemies/boss/Boss9to14Scene.h"

namespace {

class Boss14Test : public boss_test::Boss9to14Scene {
protected:
    // Logs "object_pos" (-260, 0) and (-380, 0), durability 2, back 3 s after the last breaks.
    boss_test::BossActor<Boss14> makeGuardian(const engine::ValueMap& extra = {}) {
        facePlayerAt(200.0f);
        engine::ValueMap entry{{"delay", engine::Value(100.0f)}};
        for (const auto& [key, value] : extra) entry[key] = value;
        return makeBoss<Boss14>("boss_14", 1060.0f, 180.0f, entry);
    }
    // Stopped, lodged, or taken away with the log it broke.
    static bool done(PlayerBulletPhysics* arrow) {
        return arrow->isStopped() || arrow->isWelded() || arrow->getOwner() == nullptr ||
               arrow->getOwner()->getParent() == nullptr;
    }
    // An arrow flying level at `target` from 120 points to its right; runs until it has stopped.
    void shootFromTheRight(const engine::Vec2& target, int damage = 10) {
        PlayerBulletPhysics* arrow =
            fireArrow(target + engine::Vec2(120.0f, 0.0f), engine::Vec2(-900.0f, 0.0f), damage);
        arrow->retain();
        EXPECT_GE(runUntil([arrow] { return done(arrow); }, 0.5f), 0.0f);
        arrow->release();
        frames(1);
    }
    // An arrow from the left (the player's side), 100 points short of `target`.
    void shootFromTheLeft(const engine::Vec2& target, int damage = 10) {
        PlayerBulletPhysics* arrow =
            fireArrow(target - engine::Vec2(100.0f, 0.0f), engine::Vec2(900.0f, 0.0f), damage);
        arrow->retain();
        EXPECT_GE(runUntil([arrow] { return done(arrow); }, 0.5f), 0.0f);
        arrow->release();
        frames(1);
    }
    // Breaks every standing log with arrows (two each).
    void breakAllLogs() {
        for (PhysicsWoodLog* log : inWorld<PhysicsWoodLog>()) {
            const engine::Vec2 centre = log->getOwner()->getPosition();
            for (int i = 0; i < 2; ++i)
                shootFromTheRight(centre + engine::Vec2(0.0f, 20.0f * static_cast<float>(i)));
        }
    }
};

TEST_F(Boss14Test, OnlyTheHeadIsHurtEachHitAHeadShot) {
    auto boss = makeGuardian();
    const int full = boss.hp();
    ASSERT_GT(full, 0);
    shootFromTheLeft(centreOf(boundsOf(boss.ai->getHitBoxes().at(1))));
    EXPECT_EQ(boss.hp(), full) << "the body took the hit";

    shootFromTheLeft(centreOf(boundsOf(boss.ai->getHitBoxes().at(0))));
    // Twice the arrow's 10, less the boss's defence.
    EXPECT_EQ(full - boss.hp(), 2 * 10 - boss.config->getDefence());
    EXPECT_EQ(boss.config->getLastHitInfo().hitPart, 0);
    EXPECT_EQ(timesPlayed("sfx_headshot.mp3"), 1);
}

TEST_F(Boss14Test, LogsComeBackAsAFullSetAfterTheLastBreaks) {
    auto boss = makeGuardian();
    frames(1);  // the logs set themselves up
    std::vector<PhysicsWoodLog*> logs = inWorld<PhysicsWoodLog>();
    ASSERT_EQ(logs.size(), 2u);
    ASSERT_EQ(boss.ai->getLogs().size(), 2u);
    // Their lower-left corners at the boss's position plus the places; two arrows each.
    EXPECT_EQ(logs[0]->getOwner()->getPosition(), engine::Vec2(1060.0f - 260.0f + 20.0f, 180.0f + 60.0f));
    EXPECT_EQ(logs[1]->getOwner()->getPosition(), engine::Vec2(1060.0f - 380.0f + 20.0f, 180.0f + 60.0f));
    EXPECT_EQ(logs[0]->getDurability(), 2);

    // One log down: nothing comes back while the other stands.
    const engine::Vec2 first = logs[0]->getOwner()->getPosition();
    shootFromTheRight(first);
    shootFromTheRight(first + engine::Vec2(0.0f, 20.0f));
    frames(2);
    EXPECT_EQ(inWorld<PhysicsWoodLog>().size(), 1u);
    EXPECT_EQ(boss.ai->getLogs().size(), 1u);
    run(4.0f);
    EXPECT_EQ(inWorld<PhysicsWoodLog>().size(), 1u);

    breakAllLogs();
    frames(2);
    EXPECT_TRUE(inWorld<PhysicsWoodLog>().empty());
    run(2.8f);
    EXPECT_TRUE(inWorld<PhysicsWoodLog>().empty());
    ASSERT_GE(runUntil([&] { return inWorld<PhysicsWoodLog>().size() == 2; }, 0.4f), 0.0f);
    frames(1);
    for (PhysicsWoodLog* log : inWorld<PhysicsWoodLog>()) EXPECT_EQ(log->getDurability(), 2);
    EXPECT_EQ(boss.ai->getLogs().size(), 2u);
}

TEST_F(Boss14Test, LogsBrokenAfterTheBossDiedOrWentComeNoMore) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "boss gone" : "boss dead");
        auto boss = makeGuardian();
        frames(1);
        ASSERT_EQ(inWorld<PhysicsWoodLog>().size(), 2u);
        if (removed) {
            boss.node->removeFromParent();  // the boss and its component are freed here
        } else {
            boss.state->playerDie();
        }
        breakAllLogs();
        run(4.0f);
        EXPECT_TRUE(inWorld<PhysicsWoodLog>().empty());
    }
}

TEST_F(Boss14Test, WithoutSettingsNoLogsStand) {
    auto boss = makeGuardian({{"skill", engine::Value(0)}});
    run(1.0f);
    EXPECT_TRUE(inWorld<PhysicsWoodLog>().empty());
    EXPECT_TRUE(boss.ai->getLogs().empty());
}

}  // namespace
