/*
 * Ties the enemy name to this component, which behaves as the base enemy does and differs only in
 * the sounds set here.
 */
#include "game/enemies/boss/Boss4.h"

#include "game/app/GlobalInitFunction.h"
#include "game/battle/Character.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/Ref.h"

namespace {

const GlobalInitFunction registerBoss4([] {
    EnemyManager::getInstance()->addNewEnemyHandler(Boss4::kEnemyName,
                                                    [](Character* node) { node->addComponent<Boss4>(); });
});

}  // namespace

Boss4* Boss4::create() {
    return engine::createInitialised(new Boss4());
}

void Boss4::lazyInit() {
    EnemyAI::lazyInit();
    // The shared helper works on this component and picks the sounds by number.
    BossSetup::initSounds(*this, kBossNumber, false);
}
