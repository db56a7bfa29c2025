/*
 * Watches the hit points after each enemy update and heals once when they drop under a set
 * percentage. lazyInit() reads both percentages, update() decides when, and _healed keeps
 * useHealing() from acting twice.
 */
#include "game/enemies/boss/Boss13.h"

#include "game/app/GlobalInitFunction.h"
#include "game/app/Utils.h"
#include "game/battle/Character.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/Ref.h"

namespace {

const GlobalInitFunction registerBoss13([] {
    EnemyManager::getInstance()->addNewEnemyHandler(Boss13::kEnemyName,
                                                    [](Character* node) { node->addComponent<Boss13>(); });
});

}  // namespace

Boss13* Boss13::create() {
    return engine::createInitialised(new Boss13());
}

void Boss13::lazyInit() {
    EnemyAI::lazyInit();
    const engine::ValueMap skill =
        _enemyConfig != nullptr ? _enemyConfig->getSkillData() : engine::ValueMap();
    _thresholdPercent = Utils::getInt(skill, "hp_percent_active");
    _healPercent = Utils::getInt(skill, "heal_to_percent");
    BossSetup::initSounds(*this, kBossNumber, false);
}

void Boss13::update(float dt) {
    EnemyAI::update(dt);
    if (_enemyConfig == nullptr || _enemyConfig->isFrozen() ||
        (_enemyState != nullptr && _enemyState->isDead())) {
        return;
    }
    // The cast cuts off the fraction: with a threshold of 30, 30.9 becomes 30 and does not heal,
    // while 29.9 becomes 29 and does. The test may hold again on later frames; useHealing() then
    // returns at once.
    if (static_cast<int>(_enemyConfig->getHpPercent()) < _thresholdPercent) {
        useHealing();
    }
}

void Boss13::useHealing() {
    if (_healed || _enemyConfig == nullptr) {
        return;
    }
    // Set before the heal, so a call made again from within it would do nothing.
    _healed = true;
    _enemyConfig->healToPercent(static_cast<float>(_healPercent));
}
