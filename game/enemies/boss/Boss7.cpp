/*
 * Alternates between two bows by rewriting the weapon in the enemy config. When the period runs
 * out between attacks, update() puts in the second bow, and onEndAttack() restores the main one
 * once an attack has ended.
 */
#include "game/enemies/boss/Boss7.h"

#include "game/app/GlobalInitFunction.h"
#include "game/app/Utils.h"
#include "game/battle/Character.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/boss/BossSetup.h"
#include "game/meta/EquipmentManager.h"
#include "platform/engine/Ref.h"

namespace {

const GlobalInitFunction registerBoss7([] {
    EnemyManager::getInstance()->addNewEnemyHandler(Boss7::kEnemyName,
                                                    [](Character* node) { node->addComponent<Boss7>(); });
});

}  // namespace

Boss7* Boss7::create() {
    return engine::createInitialised(new Boss7());
}

void Boss7::lazyInit() {
    EnemyAI::lazyInit();
    BossSetup::initSounds(*this, kBossNumber, false);
    initSkill();
}

void Boss7::initSkill() {
    if (_enemyConfig == nullptr) {
        return;
    }
    _mainBow = _enemyConfig->getWeapon();
    const engine::ValueMap skill = _enemyConfig->getSkillData();
    auto second = skill.find("second_bow");
    // Without a "second_bow" entry both bows are the same and the swap changes nothing.
    _secondBow = second != skill.end() ? EquipmentManager::loadWeaponFromValue(second->second, "") : _mainBow;
    // Only the pattern changes: the arrows leave as fast as the main bow's.
    _secondBow.speedRatio = _mainBow.speedRatio;
    // A period of 0 or less never starts the timer, so the second bow is never armed.
    _period = Utils::getFloat(skill, "delay");
    _periodTimer = _period;
}

void Boss7::update(float dt) {
    EnemyAI::update(dt);
    // This timer runs while frozen too.
    if (_periodTimer > 0.0f) {
        _periodTimer -= dt;
        if (_periodTimer <= 0.0f) {
            _periodTimer = _period;
            // A turn that falls during an attack is skipped, not postponed: with a period of 5,
            // the next chance comes about 5 seconds later.
            if (!_attacking) {
                useBow(_secondBow);
                _secondBowArmed = true;
            }
        }
    }
}

void Boss7::onEndAttack() {
    EnemyAI::onEndAttack();
    if (_secondBowArmed) {
        useBow(_mainBow);
        _secondBowArmed = false;
    }
}

void Boss7::useBow(const WeaponInfo& bow) {
    if (_enemyConfig != nullptr) {
        _enemyConfig->setWeapon(bow);
    }
}
