// Boss 1 ("boss_01"): the enemy's aim sweep and shot with the common boss set-up; bosses 1 to 6
// and 10 are the same code and differ only in their sound files.
#pragma once

#include "game/enemies/EnemyAI.h"

class Boss1 : public EnemyAI {
public:
    static constexpr int kBossNumber = 1;
    static constexpr const char* kEnemyName = "boss_01";

    static Boss1* create();

    // The enemy's set-up, then the boss sounds ("sfx_boss1_die", "sfx_boss1_appear").
    void lazyInit() override;
};
