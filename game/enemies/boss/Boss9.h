// Boss 9, the fire-ball thrower: four bouncing walls around the screen, and shots that leave on the
// "attack" event of its skeleton as fire balls flying straight and bouncing until they strike.
#pragma once

#include "game/enemies/EnemyAI.h"
#include "platform/engine/Geometry.h"

class Boss9 : public EnemyAI {
public:
    static constexpr int kBossNumber = 9;
    static constexpr const char* kEnemyName = "boss_09";
    // The fire ball's skeleton and its looping animation.
    static constexpr const char* kFireBallSkeleton = "fire_ball";
    static constexpr const char* kFireBallAnimation = "idle";
    // The skeleton event on which the shot is released.
    static constexpr const char* kAttackEvent = "attack";
    // Object name of the walls, and their thickness (points).
    static constexpr const char* kWallObject = "reflect_ground";
    static constexpr float kWallThickness = 10.0f;
    // Radius (points) of a fire ball whose arrow record gives none.
    static constexpr float kDefaultBallRadius = 20.0f;

    static Boss9* create();

    // The enemy's set-up, the window size, the four walls, attack -> idle, the boss sounds.
    void lazyInit() override;
    // None: the attack animation plays on after the last ball until it ends (then idle).
    State getSateAfterAttack() override;
    // A fire-ball node launched with `velocity` (points per second), carrying a Boss09BulletPhysics.
    engine::Node* createBullet(const engine::Vec2& velocity) override;
    // The aim taken at once and the attack animation started; the release waits for its event.
    void processAttack() override;
    // "attack" releases the shot; other events are ignored.
    void onSpineEventCallback(const std::string& eventName) override;

    // The walls: left, top, right, bottom (each a "reflect_ground" in the boss's parent).
    void initWall1();
    void initWall2();
    void initWall3();
    void initWall4();
    // A point of the screen (points) in the space of the boss's parent.
    engine::Vec2 getWallPos(const engine::Vec2& screenPoint);

    const engine::Size& getWindowSize() const { return _windowSize; }  // points

private:
    // A wall whose lower-left corner is at `screenPoint`, `size` points big.
    void addWall(const engine::Vec2& screenPoint, const engine::Size& size);

    engine::Size _windowSize;    // points
    bool _toldNoRadius = false;  // the missing radius is logged once, not once per ball
};
