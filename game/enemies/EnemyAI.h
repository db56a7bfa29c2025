// An enemy's body and mind: the player's body (hit boxes, stuck arrows, platform, shot) driven by a
// timer instead of touches: every shot delay it draws an angle and a force, sweeps the bow up to
// the angle and releases. Every boss derives from it.
#pragma once

#include <string>

#include "game/battle/player/PlayerPhysics.h"
#include "platform/engine/Geometry.h"

class Character;
class EnemyAnimation;
class EnemyConfig;
class EnemyState;
class EnemyBulletPhysics;

class EnemyAI : public PlayerPhysics {
public:
    // Same family as the player's body: getComponent<PhysicsComponent>() finds it.
    static constexpr const char* kName = PhysicsComponent::kName;
    // Category 0x0002 (enemy body), mask 0x0010 (player arrows).
    static constexpr uint16_t kCategory = 0x0002;
    static constexpr uint16_t kMask = 0x0010;
    // The bow rises this fast while aiming (degrees per second, times the state's time scale).
    static constexpr float kAimSpeed = 100.0f;

    static EnemyAI* create();
    EnemyAI();

    // --- virtual operations added here, in this order ---
    // Starts a shot: draws the target angle and shot length and begins the aim sweep. Nothing
    // while already aiming or frozen.
    virtual void processAttack();
    // An event of the current skeleton's animation (bosses release on "attack"); nothing here.
    virtual void onSpineEventCallback(const std::string& eventName);
    // The state's animation ended; nothing here.
    virtual void onEndAnimCallback(State state);

    // --- overrides ---
    // The player's body, the siblings, attack timer := shot delay, the state's callbacks, facing
    // the player.
    void lazyInit() override;
    // Stuck arrows; then, alive: the attack timer runs; unfrozen: shots start and sweep.
    void update(float dt) override;
    bool sendEventUpdateArrow() override;  // false
    PlayerBulletPhysics* addBulletComponent(engine::Node* node) override;
    const std::type_info& getBulletType() const override;  // EnemyBulletPhysics
    // An enemy shoots one shot every few seconds: a couple of each.
    static constexpr PreparedArrows kEnemyPrepared{2, 2, 2};
    PreparedArrows getPreparedArrows() const override;  // kEnemyPrepared

    // --- non-virtual ---
    // The sweep: the bow rises toward the target angle; reaching it releases the shot.
    void updateDrag(float dt);
    // (length cos a x facing, length sin a) for `angleDegrees` (counter-clockwise from level).
    engine::Vec2 callculateShotVec(float angleDegrees);

    EnemyConfig* getEnemyConfig() const { return _enemyConfig; }
    EnemyState* getEnemyState() const { return _enemyState; }
    EnemyAnimation* getEnemyAnimation() const { return _enemyAnimation; }
    Character* getActor() const { return _actor; }
    float getAttackTimer() const { return _attackTimer; }    // seconds
    float getTargetAngle() const { return _targetAngle; }    // degrees
    float getShotLength() const { return _shotLength; }      // points
    float getCurrentAngle() const { return _currentAngle; }  // degrees
    bool isAiming() const { return _aiming; }

protected:
    EnemyConfig* _enemyConfig = nullptr;        // not owned
    EnemyState* _enemyState = nullptr;          // not owned
    EnemyAnimation* _enemyAnimation = nullptr;  // not owned
    Character* _actor = nullptr;                // the owner; not owned
    float _attackTimer = 0.0f;                  // seconds until the next shot starts
    float _targetAngle = 0.0f;                  // degrees, counter-clockwise from level
    float _shotLength = 0.0f;                   // points of drag
    float _currentAngle = 0.0f;                 // degrees, the bow's angle in the sweep
    bool _aiming = false;
};
