/*
 * Registers a handler for "boss_10" that adds this component to the character node it is given;
 * attack and update stay the enemy's own, and lazyInit() only puts the boss sounds after the
 * enemy's set-up.
 */
#include "game/enemies/boss/Boss10.h"

#include "game/app/GlobalInitFunction.h"
#include "game/battle/Character.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/Ref.h"

namespace {

const GlobalInitFunction registerBoss10([] {
    EnemyManager::getInstance()->addNewEnemyHandler(Boss10::kEnemyName,
                                                    [](Character* node) { node->addComponent<Boss10>(); });
});

}  // namespace

Boss10* Boss10::create() {
    return engine::createInitialised(new Boss10());
}

void Boss10::lazyInit() {
    EnemyAI::lazyInit();
    BossSetup::initSounds(*this, kBossNumber, false);
}
