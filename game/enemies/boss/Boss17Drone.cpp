#include "game/enemies/boss/Boss17Drone.h"

#include "game/app/GlobalInitFunction.h"
#include "game/app/Utils.h"
#include "game/battle/Character.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/Ref.h"
#include "platform/skeleton/Animation.h"

namespace {

constexpr const char* kArriveAnimation = "active";

const GlobalInitFunction registerBoss17Drone([] {
    EnemyManager::getInstance()->addNewEnemyHandler(
        "boss_17_drone", [](Character* node) { node->addComponent<Boss17Drone>(); });
});

}  // namespace

Boss17Drone* Boss17Drone::create() {
    return engine::createInitialised(new Boss17Drone());
}

void Boss17Drone::lazyInit() {
    EnemyAI::lazyInit();
    engine::Node* owner = getOwner();
    if (owner == nullptr) return;
    // The post, in the parent's space (points); a drone without one stays where it was made.
    _target = owner->getPosition();
    if (_config != nullptr) {
        auto pos = _config->getData().find("pos");
        if (pos != _config->getData().end()) _target = Utils::pointFromValue(pos->second);
    }
    if (_sound != nullptr) {
        _sound->setSoundEffect("die", "sfx_drone_die");
        _sound->setSoundEffect("appear", "sfx_drone_appear");
        _sound->setSoundEffect("attack", "sfx_drone_atk");
    }
    if (_enemyState != nullptr) _enemyState->setDieSfxList({"die"});
    // A drone that died with its boss before its first frame keeps its death: "active" on track 0
    // would cut the death short, and the dead drone would hover at its post for good.
    if (_enemyState != nullptr && _enemyState->isDead()) return;

    // The flight lasts as long as the propellers spin up.
    float flight = 0.0f;
    skeleton::SkeletonNode* spine = _animation != nullptr ? _animation->getCurrentSpine() : nullptr;
    if (spine != nullptr) {
        if (const skeleton::Animation* arrive = spine->findAnimation(kArriveAnimation))
            flight = arrive->getDuration();
    }
    _moving = true;
    auto* self = this;
    const bool arriving =
        _animation != nullptr &&
        _animation->setTrackAnimation(0, kArriveAnimation, false, nullptr, [self](skeleton::TrackEntry&) {
            self->_moving = false;
            // Restarted even when the state still reads idle: "active" took track 0 from it.
            if (self->_enemyState != nullptr && !self->_enemyState->isDead()) {
                self->_enemyState->setNewState(State::Idle, 0);
            }
        });
    if (arriving && flight > 0.0f) {
        owner->runAction(engine::MoveTo::create(flight, _target));
    } else {
        owner->setPosition(_target);
        updatePhysicsTransform();
        _moving = false;
    }
    if (_sound != nullptr) _sound->play("appear");
}

void Boss17Drone::update(float dt) {
    EnemyAI::update(dt);
    // The node flies by an action; the body has to come along.
    if (_moving) updatePhysicsTransform();
}

void Boss17Drone::processAttack() {
    if (_enemyConfig == nullptr) return;
    _targetAngle = static_cast<float>(_enemyConfig->getRandomShotAngle());
    _shotLength = static_cast<float>(_enemyConfig->getRandomShotVecLength());
    _shotVec = calculateBulletVec(callculateShotVec(_targetAngle));
    _attackTimer = _enemyConfig->getShotDelay();
    attack();
}

engine::Vec2 Boss17Drone::getLightingEffectOffset() {
    return engine::Vec2();
}
