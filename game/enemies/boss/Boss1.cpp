/*
 * Registers a handler for "boss_01" that adds this component to the character node it is given;
 * lazyInit() then runs the enemy's set-up first and the boss sounds for kBossNumber after it.
 */
#include "game/enemies/boss/Boss1.h"

#include "game/app/GlobalInitFunction.h"
#include "game/battle/Character.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/Ref.h"

namespace {

const GlobalInitFunction registerBoss1([] {
    EnemyManager::getInstance()->addNewEnemyHandler(Boss1::kEnemyName,
                                                    [](Character* node) { node->addComponent<Boss1>(); });
});

}  // namespace

Boss1* Boss1::create() {
    return engine::createInitialised(new Boss1());
}

void Boss1::lazyInit() {
    EnemyAI::lazyInit();
    BossSetup::initSounds(*this, kBossNumber, false);
}
