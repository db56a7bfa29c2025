// Boss 17's drone: flies from the boss to its post (the entry's "pos") while spinning up, then
// hovers and shoots at once every shot delay, without a sweep or an animation to wait for.
#pragma once

#include "game/enemies/EnemyAI.h"
#include "platform/engine/Geometry.h"

class Boss17Drone : public EnemyAI {
public:
    static Boss17Drone* create();

    // The enemy's set-up; the flight to "pos" lasting "active"; its own sounds.
    void lazyInit() override;
    // The enemy's update; while flying the body follows the node.
    void update(float dt) override;
    // Aim taken at once and released at once; attack timer := shot delay.
    void processAttack() override;
    // (0, 0): lightning strikes its centre.
    engine::Vec2 getLightingEffectOffset() override;

    bool isMoving() const { return _moving; }
    const engine::Vec2& getTarget() const { return _target; }  // points

protected:
    bool _moving = false;
    engine::Vec2 _target;  // points, the post in the drone's parent space
};
