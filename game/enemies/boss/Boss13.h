// Boss 13, the healer: once, when its hit points fall below a percentage, it heals to another; not
// while frozen.
#pragma once

#include "game/enemies/EnemyAI.h"

class Boss13 : public EnemyAI {
public:
    static constexpr int kBossNumber = 13;
    static constexpr const char* kEnemyName = "boss_13";
    static Boss13* create();

    // The enemy's set-up, "hp_percent_active" and "heal_to_percent", the boss sounds.
    void lazyInit() override;
    // The enemy's update; then, alive and unfrozen, below the threshold: useHealing().
    void update(float dt) override;

    // The first time only: hit points := heal percent of the maximum.
    void useHealing();

    int getThresholdPercent() const { return _thresholdPercent; }
    int getHealPercent() const { return _healPercent; }
    bool isHealed() const { return _healed; }

private:
    int _thresholdPercent = 0;
    int _healPercent = 0;
    bool _healed = false;
};
