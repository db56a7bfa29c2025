// An arrow or bullet of an enemy: flies and strikes like the player's arrow, but touches the
// player's body, ground, shields and black holes instead of enemies.
#pragma once

#include "game/battle/bullet/PlayerBulletPhysics.h"

class EnemyBulletPhysics : public PlayerBulletPhysics {
public:
    static EnemyBulletPhysics* create();
    // Category 0x0020 (enemy bullet), mask 0x008D.
    EnemyBulletPhysics();
};
