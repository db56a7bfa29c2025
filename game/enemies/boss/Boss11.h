// Boss 11, the shield-bearer: every "delay" seconds it raises an unbreakable shield for "duration"
// seconds; the count stops while it is frozen.
#pragma once

#include "game/enemies/EnemyAI.h"

class Boss11 : public EnemyAI {
public:
    static constexpr int kBossNumber = 11;
    static constexpr const char* kEnemyName = "boss_11";
    static Boss11* create();

    // The enemy's set-up, the skill settings, the boss sounds.
    void lazyInit() override;
    // The enemy's update; then, unfrozen, the shield count runs and raises the shield at 0.
    void update(float dt) override;

    // Reads "delay" and "duration" (0 when absent); timer := delay.
    void initSkill();

    float getPeriod() const { return _period; }          // seconds
    float getShieldTime() const { return _shieldTime; }  // seconds
    float getTimer() const { return _timer; }            // seconds

private:
    float _period = 0.0f;      // seconds between shields
    float _shieldTime = 0.0f;  // seconds a shield stays
    float _timer = 0.0f;       // seconds until the next shield
};
