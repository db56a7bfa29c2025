// Boss 6 ("boss_06"): the enemy's aim sweep and shot with the common boss set-up; bosses 1 to 6
// and 10 are the same code and differ only in their sound files.
#pragma once

#include "game/enemies/EnemyAI.h"

class Boss6 : public EnemyAI {
public:
    static constexpr int kBossNumber = 6;
    static constexpr const char* kEnemyName = "boss_06";

    static Boss6* create();

    // The enemy's set-up, then the boss sounds ("sfx_boss6_die", "sfx_boss6_appear").
    void lazyInit() override;
};
