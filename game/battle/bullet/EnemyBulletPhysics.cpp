/*
 * The enemy constructor runs after the base one, so its filter bits replace the player arrow's
 * before a fixture exists.
 */
#include "game/battle/bullet/EnemyBulletPhysics.h"

#include "game/battle/component/CollisionCategory.h"

EnemyBulletPhysics* EnemyBulletPhysics::create() {
    return engine::createInitialised(new EnemyBulletPhysics());
}

EnemyBulletPhysics::EnemyBulletPhysics() {
    _categoryBits = CollisionCategory::kEnemyBullet;
    _maskBits = CollisionCategory::kEnemyBulletMask;
}
