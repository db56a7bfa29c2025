// Boss 2 ("boss_02"): the enemy's aim sweep and shot with the common boss set-up; bosses 1 to 6
// and 10 are the same code and differ only in their sound files.
#pragma once

#include "game/enemies/EnemyAI.h"

class Boss2 : public EnemyAI {
public:
    static constexpr int kBossNumber = 2;
    static constexpr const char* kEnemyName = "boss_02";

    static Boss2* create();

    // The enemy's set-up, then the boss sounds ("sfx_boss2_die", "sfx_boss2_appear").
    void lazyInit() override;
};
