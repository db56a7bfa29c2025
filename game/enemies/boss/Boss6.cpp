/*
 * Adds a boss to the enemy manager by name, with the base enemy's behaviour and a sound set chosen
 * by its number.
 */
#include "game/enemies/boss/Boss6.h"

#include "game/app/GlobalInitFunction.h"
#include "game/battle/Character.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/Ref.h"

namespace {

const GlobalInitFunction registerBoss6([] {
    EnemyManager::getInstance()->addNewEnemyHandler(Boss6::kEnemyName,
                                                    [](Character* node) { node->addComponent<Boss6>(); });
});

}  // namespace

Boss6* Boss6::create() {
    return engine::createInitialised(new Boss6());
}

// Only set-up is overridden; updates, hits and attacks stay with the base class.
void Boss6::lazyInit() {
    EnemyAI::lazyInit();
    BossSetup::initSounds(*this, kBossNumber, false);
}
