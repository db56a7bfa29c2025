// The shot: drag to launch velocity, single arrows, fans and sequences, shooting left, charging,
// and the releases that fire nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/battle/bullet/BodyTestScene.h"
#include "game/battle/player/PlayerPhysics.h"

namespace {

// Runs a bow through drag, release and stepped frames, then reads the arrows found in the scene,
// the sound count, the arrow stock and the actor's state. Tests that need a special weapon write
// BodyTestConfig::outfit before makeActor. A release creates no arrow by itself: shoot only drags
// and attacks, and arrows show up once frames have run. Velocities are in points per second, while
// Box2D bodies report metres, with 32 points to the metre.
class PlayerPhysicsShotTest : public BodyTestScene {
protected:
    // The arrows in the scene, in the order they were added.
    std::vector<PlayerBulletPhysics*> arrows() const {
        std::vector<PlayerBulletPhysics*> found;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* bullet = child->getComponent<PlayerBulletPhysics>()) found.push_back(bullet);
        }
        return found;
    }
    // Passing true takes the aiming pose. The drag has to come first, because attack fires
    // whatever aim is held at that moment.
    void shoot(const engine::Vec2& drag) {
        physics->dragWeapon(drag, true);
        physics->attack();
    }
    static void expectNear(const engine::Vec2& actual, const engine::Vec2& expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    }
};

// Drags longer than 150 points are shortened to 150 with their direction kept, then multiplied by
// speedRatio. So (300, 0) becomes (150, 0) and then (1200, 0), while (30, 40) is only multiplied
// by 8.
TEST_F(PlayerPhysicsShotTest, DragBecomesALaunchVelocityCappedAt150Points) {
    makeActor();
    const struct {
        engine::Vec2 drag;
        engine::Vec2 velocity;  // points per second at speedRatio 8
    } cases[] = {
        {{300, 0}, {1200, 0}},      // capped
        {{30, 40}, {240, 320}},     // 50 points
        {{0, -150}, {0, -1200}},    // exactly the cap
        {{-90, 120}, {-720, 960}},  // 150 along (-0.6, 0.8)
        {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases) expectNear(physics->calculateBulletVec(c.drag), c.velocity, "drag");

    // Without the aiming pose (how enemies draw) the bow is drawn through the drag state.
    physics->dragWeapon(engine::Vec2(60, 80), false);
    // The drag is 100 points long, under the cap, so (60, 80) times 8 gives (480, 640).
    expectNear(physics->getShotVec(), engine::Vec2(480, 640), "enemy drag");
    EXPECT_EQ(state->getCurrentState(), State::Drag);
}

TEST_F(PlayerPhysicsShotTest, ShotLeavesAtTheCappedSpeed) {
    ArrowEvents events;
    makeActor();
    shoot(engine::Vec2(300, 0));
    EXPECT_TRUE(physics->isAttacking());
    frames(2);
    // An assertion that stops the test, because the next line indexes the vector.
    ASSERT_EQ(arrows().size(), 1u);
    PlayerBulletPhysics* arrow = arrows()[0];
    // 1200 / 32 = 37.5 metres per second. Gravity acts on y only, so x still holds the launch
    // value after two frames.
    EXPECT_FLOAT_EQ(arrow->getBody()->GetLinearVelocity().x, 37.5f);  // 1200 points per second
    // At 1200 points per second an arrow covers 20 points in a 60th of a second. Box2D's bullet
    // flag sweeps that path against moving bodies too, so thin ones are not skipped.
    EXPECT_TRUE(arrow->getBody()->IsBullet());
    EXPECT_EQ(arrow->getImageName(), "arrow_01");
    EXPECT_EQ(arrow->getHitInfo().damage, 10);
    EXPECT_EQ(arrow->getHitInfo().owner, config);
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(config->getArrowCount(), 19);
    EXPECT_EQ(countSounds("sfx_shoot.mp3"), 1u);
    // The shot is over: idle, no aim, not attacking.
    EXPECT_FALSE(physics->isAttacking());
    EXPECT_EQ(physics->getShotVec(), engine::Vec2());
    EXPECT_EQ(state->getCurrentState(), State::Idle);
}

// A splashAngle makes the three arrows leave in the same frame. They cost three arrows from the
// stock (20 to 17) but raise a single event, as the event belongs to the release.
TEST_F(PlayerPhysicsShotTest, FanLeavesAtOnceWithASoundForEachArrow) {
    BodyTestConfig::outfit.weapon.multipleShot = 3;
    BodyTestConfig::outfit.weapon.splashAngle = 10.0f;
    ArrowEvents events;
    makeActor();
    shoot(engine::Vec2(100, 50));
    const engine::Vec2 shot = physics->calculateBulletVec(engine::Vec2(100, 50));
    frames(1);
    const std::vector<PlayerBulletPhysics*> fan = arrows();
    ASSERT_EQ(fan.size(), 3u);
    // Degrees from the aim, in the order the arrows are added: the first is (3 - 1) / 2 * 10 = 10
    // and each next one is 10 lower.
    const float offsets[] = {10.0f, 0.0f, -10.0f};
    for (size_t i = 0; i < fan.size(); ++i) {
        expectNear(fan[i]->getLaunchVelocity(), PlayerPhysics::rotateShot(shot, offsets[i]), "fan");
    }
    EXPECT_EQ(countSounds("sfx_shoot.mp3"), 3u);
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(config->getArrowCount(), 17);
}

TEST_F(PlayerPhysicsShotTest, EvenFanSoundsForTheFirstArrowAndThoseAtOrBelowTheAim) {
    BodyTestConfig::outfit.weapon.multipleShot = 4;
    BodyTestConfig::outfit.weapon.splashAngle = 10.0f;
    makeActor();
    shoot(engine::Vec2(100, 0));
    frames(1);
    EXPECT_EQ(arrows().size(), 4u);
    EXPECT_EQ(countSounds("sfx_shoot.mp3"), 3u);  // offsets 15, 5, -5, -15: the 5 is silent
}

// With splashAngle left unset, multipleShot means a sequence: the first arrow leaves in the first
// frame, the others at 0.1 s intervals, and the state stays Attack until the last has gone.
TEST_F(PlayerPhysicsShotTest, WeaponWithoutSpreadShootsOneArrowEveryTenthOfASecond) {
    BodyTestConfig::outfit.weapon.multipleShot = 3;
    makeActor();
    shoot(engine::Vec2(100, 50));
    const engine::Vec2 shot = physics->calculateBulletVec(engine::Vec2(100, 50));
    frames(1);
    EXPECT_EQ(arrows().size(), 1u);
    EXPECT_EQ(state->getCurrentState(), State::Attack);
    physics->dragWeapon(engine::Vec2(-100, 0), true);  // aiming elsewhere meanwhile changes nothing
    run(0.1f);
    EXPECT_EQ(arrows().size(), 2u);
    run(0.1f);
    ASSERT_EQ(arrows().size(), 3u);
    // All three share the velocity fixed at the release; the leftward drag made in between must
    // not leak into the later arrows.
    for (PlayerBulletPhysics* arrow : arrows()) expectNear(arrow->getLaunchVelocity(), shot, "sequence");
    EXPECT_EQ(countSounds("sfx_shoot.mp3"), 3u);
    EXPECT_EQ(state->getCurrentState(), State::Idle);
}

// The fan is centred on the aim for every count. The guide line shows the shot vector, so the
// middle arrow must fly along it and the others bracket it evenly: that is what the player aims
// with. The older rule of a first offset of s x (n div 3) centres three arrows (s, 0, -s) but tips
// five a whole step low (s, 0, -s, -2s, -3s): the dotted line would show the second arrow, three of
// five would fly under it, and at a flat aim the lowest would dive into the ground before the
// player. The five-arrow bow of the catalogue (bow_14, 7 degrees apart) is shot here.
TEST_F(PlayerPhysicsShotTest, FanIsCentredOnTheGuideLineForAnyCount) {
    const struct {
        int count;
        float first;
    } cases[] = {{1, 0.0f}, {2, 5.0f}, {3, 10.0f}, {4, 15.0f}, {5, 20.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(PlayerPhysics::firstAngleOffset(c.count, 10.0f), c.first) << c.count;

    BodyTestConfig::outfit.weapon.multipleShot = 5;
    BodyTestConfig::outfit.weapon.splashAngle = 7.0f;
    makeActor();
    const engine::Vec2 pull(130.0f, 75.0f);  // an ordinary aim, 30 degrees up
    shoot(pull);
    const engine::Vec2 aimed = physics->getShotVec();
    frames(1);
    const std::vector<PlayerBulletPhysics*> fan = arrows();
    ASSERT_EQ(fan.size(), 5u);
    // The middle arrow leaves exactly as the guide line shows.
    expectNear(fan[2]->getLaunchVelocity(), aimed, "middle arrow");
    // Two above the aim, two below, one step apart.
    for (size_t i = 0; i < fan.size(); ++i) {
        expectNear(fan[i]->getLaunchVelocity(),
                   PlayerPhysics::rotateShot(aimed, 14.0f - 7.0f * static_cast<float>(i)), "fan");
    }
    int above = 0, below = 0;
    const float aimAngle = std::atan2(aimed.y, aimed.x);
    for (PlayerBulletPhysics* arrow : fan) {
        const float angle = std::atan2(arrow->getLaunchVelocity().y, arrow->getLaunchVelocity().x);
        above += angle > aimAngle + 1e-3f ? 1 : 0;
        below += angle < aimAngle - 1e-3f ? 1 : 0;
    }
    EXPECT_EQ(above, 2);
    EXPECT_EQ(below, 2);
}

TEST_F(PlayerPhysicsShotTest, ShootingLeftMirrorsTheArrowAndItsPolygon) {
    makeActor();
    shoot(engine::Vec2(-120, 90));
    frames(1);
    ASSERT_EQ(arrows().size(), 1u);
    PlayerBulletPhysics* arrow = arrows()[0];
    engine::Node* node = arrow->getOwner();
    EXPECT_EQ(node->getScaleY(), -1.0f);
    // The node is flipped by its y scale, so the polygon's y values are negated to match; x is
    // unchanged.
    const std::vector<engine::Vec2> expected = {{-20, 2}, {20, 2}, {20, -2}, {-20, -2}};
    EXPECT_EQ(arrow->getShape(), expected);
    // Pointing along its flight (node rotation clockwise, up-left is -143.13 degrees).
    const float angle = std::atan2(90.0f, -120.0f) * 57.29578f;
    EXPECT_NEAR(node->getRotation(), -angle, 0.01f);
    frames(1);
    // Flying, the body turns with its velocity and the node follows the body.
    const float bodyDegrees = arrow->getBody()->GetAngle() * 57.29578f;
    // The tolerance leaves room for gravity, which has already bent the flight a little away from
    // the launch angle.
    EXPECT_NEAR(bodyDegrees, angle, 3.0f);
    EXPECT_NEAR(node->getRotation(), -bodyDegrees, 0.01f);

    // The same actor now shoots right. back() is the newest arrow, and it must show no trace of
    // the earlier mirroring.
    physics->dragWeapon(engine::Vec2(120, 90), true);
    physics->attack();
    frames(1);
    EXPECT_EQ(arrows().back()->getOwner()->getScaleY(), 1.0f);
    EXPECT_EQ(arrows().back()->getShape()[0], engine::Vec2(-20, -2));
}

TEST_F(PlayerPhysicsShotTest, ArrowStartsAtItsOffsetTurnedWithTheShot) {
    BodyTestConfig::outfit.arrow.bulletOffset = engine::Vec2(30, 10);
    makeActor();
    expectNear(physics->getBulletOffset(0.0f), engine::Vec2(30, 10), "level");
    // Only the x part of the offset turns with the shot; the y part is added unturned. Straight
    // up, 30 along the shot becomes (0, 30), and the 10 on top gives (0, 40).
    expectNear(physics->getBulletOffset(1.5707964f), engine::Vec2(0, 40), "straight up");
    shoot(engine::Vec2(150, 0));
    frames(2);
    ASSERT_EQ(arrows().size(), 1u);
    // At launch the node stood at the actor plus the offset.
    expectNear(arrows()[0]->getLaunchPosition(), engine::Vec2(330, 210), "start");
}

TEST_F(PlayerPhysicsShotTest, ReleasesThatFireNothing) {
    {
        // Each half has its own listener in its own scope, so the second count starts from zero.
        ArrowEvents events;
        makeActor();
        shoot(engine::Vec2(0, 0));  // no aim: back to idle, nothing else
        frames(3);
        EXPECT_TRUE(arrows().empty());
        EXPECT_EQ(events.count, 0);
        EXPECT_EQ(state->getCurrentState(), State::Idle);
        EXPECT_FALSE(physics->isAttacking());
    }
    actor->removeFromParent();
    BodyTestConfig::outfit.arrows = 0;
    {
        ArrowEvents events;
        makeActor();
        shoot(engine::Vec2(100, 0));  // out of arrows: the counter is told, the bow still moves
        frames(3);
        EXPECT_TRUE(arrows().empty());
        EXPECT_EQ(events.count, 1);
        EXPECT_EQ(state->getCurrentState(), State::Attack);
        EXPECT_FALSE(physics->isAttacking());
        EXPECT_EQ(physics->getShotVec(), engine::Vec2());
        EXPECT_EQ(countSounds("sfx_shoot.mp3"), 0u);
    }
}

TEST_F(PlayerPhysicsShotTest, ChargingBowFiresWhenItsChargeCompletes) {
    BodyTestConfig::outfit.weapon.charge = true;
    makeActor();
    shoot(engine::Vec2(150, 0));
    run(0.4f);
    EXPECT_TRUE(arrows().empty());
    // The release is still pending while the bow charges, so the actor counts as attacking
    // although no arrow exists yet.
    EXPECT_TRUE(physics->isAttacking());
    run(0.2f);  // the charge effect lasts 0.5 s
    EXPECT_EQ(arrows().size(), 1u);
    EXPECT_FALSE(physics->isAttacking());
}

TEST_F(PlayerPhysicsShotTest, AnArcherKilledMidShotLoosesNoMoreArrows) {
    const struct {
        const char* what;
        bool charge;
        int multipleShot;
        float dieAfter;  // seconds after the release
        size_t arrows;   // loosed in all
    } cases[] = {
        {"a sequence of three, killed after the first", false, 3, 0.05f, 1u},
        {"a charging bow, killed while it charges", true, 1, 0.2f, 0u},
    };
    for (const auto& c : cases) {
        // Both fields are written for every row, so no row inherits the weapon of the one before.
        BodyTestConfig::outfit.weapon.charge = c.charge;
        BodyTestConfig::outfit.weapon.multipleShot = c.multipleShot;
        makeActor();
        // Upwards, so every arrow loosed is still in the air at the end.
        shoot(engine::Vec2(0, 20));
        run(c.dieAfter);
        state->playerDie();
        // Long enough for whatever was pending to have fired: the second arrow was due at about
        // 0.1 s and the charge at 0.5 s, and this wait ends at 0.55 s and 0.7 s.
        run(0.5f);
        EXPECT_EQ(arrows().size(), c.arrows) << c.what;
        EXPECT_FALSE(physics->isAttacking()) << c.what;
        EXPECT_TRUE(state->isDead()) << c.what;
        // arrows() returns its own vector, so removing nodes here does not disturb the loop. The
        // next row must start with an empty scene.
        for (PlayerBulletPhysics* arrow : arrows()) arrow->getOwner()->removeFromParent();
        actor->removeFromParent();
    }
}

}  // namespace
