// Boss 10 ("boss_10"): the enemy's aim sweep and shot with the common boss set-up; bosses 1 to 6
// and 10 are the same code and differ only in their sound files.
#pragma once

#include "game/enemies/EnemyAI.h"

class Boss10 : public EnemyAI {
public:
    static constexpr int kBossNumber = 10;
    static constexpr const char* kEnemyName = "boss_10";

    static Boss10* create();

    // The enemy's set-up, then the boss sounds ("sfx_boss10_die", "sfx_boss10_appear").
    void lazyInit() override;
};
