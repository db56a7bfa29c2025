// Boss 12, the laser: the aim taken at once, and on the "shot_lazer" event of its skeleton one level
// laser leaves its muzzle, whatever its bow's arrows per shot.
#pragma once

#include "game/enemies/EnemyAI.h"
#include "game/meta/ArrowInfo.h"

class Boss12 : public EnemyAI {
public:
    static constexpr int kBossNumber = 12;
    static constexpr const char* kEnemyName = "boss_12";
    // The skeleton event on which the laser leaves.
    static constexpr const char* kShotEvent = "shot_lazer";
    // Where the laser starts relative to the boss (points, x mirrored by its facing).
    static constexpr float kMuzzleX = 112.0f;
    static constexpr float kMuzzleY = 100.0f;
    // A shot slower than this across (points per second) fires no laser: it would never leave.
    static constexpr float kMinLaserSpeed = 1.0f;
    // The laser's three hit sounds.
    static constexpr const char* kImpactSound = "sfx_lazeimpact_human";

    static Boss12* create();

    // The enemy's set-up, the laser arrow, attack -> idle, the boss sounds.
    void lazyInit() override;
    // One laser, then the end of the shot; a zero shot vector only returns to idle.
    void attack() override;
    // The laser node launched level at velocity.x (points per second).
    engine::Node* createBullet(const engine::Vec2& velocity) override;
    // The aim taken at once and the attack animation started; the release waits for its event.
    void processAttack() override;
    // "shot_lazer" releases the laser; other events are ignored.
    void onSpineEventCallback(const std::string& eventName) override;

    const ArrowInfo& getLaserArrow() const { return _laserArrow; }

private:
    ArrowInfo _laserArrow;
};
