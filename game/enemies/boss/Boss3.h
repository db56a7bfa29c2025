// Boss 3 ("boss_03"): the enemy's aim sweep and shot with the common boss set-up; bosses 1 to 6
// and 10 are the same code and differ only in their sound files.
#pragma once

#include "game/enemies/EnemyAI.h"

class Boss3 : public EnemyAI {
public:
    static constexpr int kBossNumber = 3;
    static constexpr const char* kEnemyName = "boss_03";

    static Boss3* create();

    // The enemy's set-up, then the boss sounds ("sfx_boss3_die", "sfx_boss3_appear").
    void lazyInit() override;
};
