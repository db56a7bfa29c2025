/*
 * Registers this boss under its enemy name and adds only its sounds to the base enemy, whose
 * aiming and shooting run unchanged.
 */
#include "game/enemies/boss/Boss2.h"

#include "game/app/GlobalInitFunction.h"
#include "game/battle/Character.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/Ref.h"

namespace {

const GlobalInitFunction registerBoss2([] {
    EnemyManager::getInstance()->addNewEnemyHandler(Boss2::kEnemyName,
                                                    [](Character* node) { node->addComponent<Boss2>(); });
});

}  // namespace

Boss2* Boss2::create() {
    return engine::createInitialised(new Boss2());
}

void Boss2::lazyInit() {
    EnemyAI::lazyInit();
    // The boss number is what tells the shared set-up whose sounds to use.
    BossSetup::initSounds(*this, kBossNumber, false);
}
