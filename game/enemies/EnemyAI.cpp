/*
 * Fires an enemy's bow on a timer. update counts the timer down and calls processAttack once it
 * reaches zero, which draws an angle and a length and sets _aiming; updateDrag then raises the bow
 * frame by frame, and on reaching the angle calls attack() and sets the timer again. While _aiming
 * is set, further calls of processAttack return at once, so one sweep runs at a time. Config,
 * state and animation come from the base class and are narrowed here to their enemy types.
 */
#include "game/enemies/EnemyAI.h"

#include <cmath>

#include "game/battle/Character.h"
#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "game/enemies/EnemyAnimation.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "platform/engine/Ref.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

EnemyAI* EnemyAI::create() {
    return engine::createInitialised(new EnemyAI());
}

EnemyAI::EnemyAI() {
    _categoryBits = kCategory;
    _maskBits = kMask;
}

void EnemyAI::lazyInit() {
    PlayerPhysics::lazyInit();
    engine::Node* owner = getOwner();
    if (owner == nullptr) {
        return;
    }
    _actor = dynamic_cast<Character*>(owner);
    _enemyConfig = dynamic_cast<EnemyConfig*>(_config);
    _enemyState = dynamic_cast<EnemyState*>(_state);
    _enemyAnimation = dynamic_cast<EnemyAnimation*>(_animation);
    if (_config != nullptr) {
        // The shot delay is read from the record when the configuration loads, so that must have
        // happened before getShotDelay is asked below.
        _config->initComponent();
    }
    if (_enemyConfig != nullptr) {
        _attackTimer = _enemyConfig->getShotDelay();
    }
    if (_state != nullptr) {
        // Through the owner, not `this`: the callbacks live in the state, which may outlast a
        // body component taken off the actor.
        _state->setOnEndAnimationCallback([owner](State state) {
            if (auto* ai = owner->getComponent<EnemyAI>()) {
                ai->onEndAnimCallback(state);
            }
        });
        _state->setOnEventCallback([owner](const std::string& eventName) {
            if (auto* ai = owner->getComponent<EnemyAI>()) {
                ai->onSpineEventCallback(eventName);
            }
        });
    }
    engine::Node* player = EnemyManager::getInstance()->getPlayer();
    if (player != nullptr && _animation != nullptr) {
        _animation->setAnimationFaceDirection(owner->getPositionX() > player->getPositionX() ? -1 : 1);
    }
}

void EnemyAI::update(float dt) {
    PlayerPhysics::update(dt);
    if (_state == nullptr || _state->isDead()) {
        return;
    }
    // The timer also runs while frozen, so a shot that came due meanwhile starts on the first
    // unfrozen update; a sweep already begun stands still until then.
    _attackTimer -= dt;
    if (_config != nullptr && _config->isFrozen()) {
        return;
    }
    if (_attackTimer <= 0.0f) {
        processAttack();
    }
    if (_aiming) {
        updateDrag(dt);
    }
}

void EnemyAI::processAttack() {
    if (_aiming || (_config != nullptr && _config->isFrozen()) || _enemyConfig == nullptr) {
        return;
    }
    _targetAngle = static_cast<float>(_enemyConfig->getRandomShotAngle());
    _shotLength = static_cast<float>(_enemyConfig->getRandomShotVecLength());
    _aiming = true;
    _attacking = true;
}

void EnemyAI::onSpineEventCallback(const std::string& /*eventName*/) {}

void EnemyAI::onEndAnimCallback(State /*state*/) {}

void EnemyAI::updateDrag(float dt) {
    const float timeScale = _state != nullptr ? _state->getTimeScale() : 1.0f;
    _currentAngle += timeScale * kAimSpeed * dt;
    bool released = false;
    // At 100 degrees per second and time scale 1, a 50 degree target takes half a second. The
    // angle is clamped, so the last drag is exactly at the target; a target of zero or below is
    // released on the first update.
    if (_currentAngle >= _targetAngle) {
        _aiming = false;
        _currentAngle = _targetAngle;
        released = true;
    }
    dragWeapon(callculateShotVec(_currentAngle), true);
    if (released) {
        _currentAngle = 0.0f;
        attack();
        // Set at the release and not at the start of the aim, so two releases lie one delay plus
        // the next sweep apart.
        _attackTimer =
            _enemyConfig != nullptr ? _enemyConfig->getShotDelay() : EnemyConfig::kDefaultShotDelay;
    }
}

engine::Vec2 EnemyAI::callculateShotVec(float angleDegrees) {
    const float facing =
        _animation != nullptr ? static_cast<float>(_animation->getAnimationFaceDirection()) : 1.0f;
    const float a = angleDegrees * kDegreesToRadians;
    // Length 100 at 60 degrees with facing -1 gives about (-50, 86.6): facing mirrors x and leaves
    // the height alone.
    return engine::Vec2(_shotLength * std::cos(a) * facing, _shotLength * std::sin(a));
}

bool EnemyAI::sendEventUpdateArrow() {
    return false;
}

PlayerBulletPhysics* EnemyAI::addBulletComponent(engine::Node* node) {
    return node != nullptr ? node->addComponent<EnemyBulletPhysics>() : nullptr;
}

const std::type_info& EnemyAI::getBulletType() const {
    return typeid(EnemyBulletPhysics);
}

PlayerPhysics::PreparedArrows EnemyAI::getPreparedArrows() const {
    return kEnemyPrepared;
}
