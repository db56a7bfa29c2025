// Boss 4 ("boss_04"): the enemy's aim sweep and shot with the common boss set-up; bosses 1 to 6
// and 10 are the same code and differ only in their sound files.
#pragma once

#include "game/enemies/EnemyAI.h"

class Boss4 : public EnemyAI {
public:
    static constexpr int kBossNumber = 4;
    static constexpr const char* kEnemyName = "boss_04";

    static Boss4* create();

    // The enemy's set-up, then the boss sounds ("sfx_boss4_die", "sfx_boss4_appear").
    void lazyInit() override;
};
