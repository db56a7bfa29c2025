// Boss 5 ("boss_05"): the enemy's aim sweep and shot with the common boss set-up; bosses 1 to 6
// and 10 are the same code and differ only in their sound files.
#pragma once

#include "game/enemies/EnemyAI.h"

class Boss5 : public EnemyAI {
public:
    static constexpr int kBossNumber = 5;
    static constexpr const char* kEnemyName = "boss_05";

    static Boss5* create();

    // The enemy's set-up, then the boss sounds ("sfx_boss5_die", "sfx_boss5_appear").
    void lazyInit() override;
};
