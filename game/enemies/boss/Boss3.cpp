/*
 * Makes this boss available by name and, beyond the base enemy's set-up, gives it nothing but its
 * own sounds.
 */
#include "game/enemies/boss/Boss3.h"

#include "game/app/GlobalInitFunction.h"
#include "game/battle/Character.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/Ref.h"

namespace {

const GlobalInitFunction registerBoss3([] {
    EnemyManager::getInstance()->addNewEnemyHandler(Boss3::kEnemyName,
                                                    [](Character* node) { node->addComponent<Boss3>(); });
});

}  // namespace

Boss3* Boss3::create() {
    return engine::createInitialised(new Boss3());
}

// Base set-up runs first, so the shared sound set-up receives an initialised enemy.
void Boss3::lazyInit() {
    EnemyAI::lazyInit();
    BossSetup::initSounds(*this, kBossNumber, false);
}
