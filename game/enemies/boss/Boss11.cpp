/*
 * Runs a countdown on top of the enemy's own update and raises a shield each time it reaches zero.
 * lazyInit() loads the period and shield time through initSkill(), and update() spends the timer
 * that initSkill() has filled.
 */
#include "game/enemies/boss/Boss11.h"

#include "game/app/GlobalInitFunction.h"
#include "game/app/Utils.h"
#include "game/battle/Character.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/Ref.h"

namespace {

// Shield contacts it absorbs: none wear it down.
constexpr int kUnbreakable = -1;

const GlobalInitFunction registerBoss11([] {
    EnemyManager::getInstance()->addNewEnemyHandler(Boss11::kEnemyName,
                                                    [](Character* node) { node->addComponent<Boss11>(); });
});

}  // namespace

Boss11* Boss11::create() {
    return engine::createInitialised(new Boss11());
}

void Boss11::lazyInit() {
    EnemyAI::lazyInit();
    initSkill();
    BossSetup::initSounds(*this, kBossNumber, false);
}

void Boss11::initSkill() {
    const engine::ValueMap skill =
        _enemyConfig != nullptr ? _enemyConfig->getSkillData() : engine::ValueMap();
    _period = Utils::getFloat(skill, "delay");
    _shieldTime = Utils::getFloat(skill, "duration");
    _timer = _period;
}

void Boss11::update(float dt) {
    EnemyAI::update(dt);
    const bool frozen = _enemyConfig != nullptr && _enemyConfig->isFrozen();
    const bool dead = _enemyState != nullptr && _enemyState->isDead();
    // A period of 0 leaves the timer at 0: the shield never comes.
    if (!(_timer > 0.0f) || frozen || dead) {
        return;
    }
    _timer -= dt;
    if (_timer <= 0.0f) {
        useShield(_shieldTime, kUnbreakable);
        // Restarts from the full period, so the overshoot of the last frame is dropped: with a
        // period of 5, a timer of 0.01 and a dt of 0.03, the next shield is again 5 seconds away,
        // not 4.98.
        _timer = _period;
    }
}
