/*
 * Registers a handler that attaches this component to a character node; the component itself only
 * adds boss sounds to the base enemy.
 */
#include "game/enemies/boss/Boss5.h"

#include "game/app/GlobalInitFunction.h"
#include "game/battle/Character.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/Ref.h"

namespace {

const GlobalInitFunction registerBoss5([] {
    EnemyManager::getInstance()->addNewEnemyHandler(Boss5::kEnemyName,
                                                    [](Character* node) { node->addComponent<Boss5>(); });
});

}  // namespace

Boss5* Boss5::create() {
    return engine::createInitialised(new Boss5());
}

// An override must keep the base call, which does the rest of the set-up.
void Boss5::lazyInit() {
    EnemyAI::lazyInit();
    BossSetup::initSounds(*this, kBossNumber, false);
}
