/*
 * Splits a shot into two steps joined by a skeleton event. processAttack() fills _shotVec through
 * BossSetup, and the event later calls attack(), which builds one projectile from that vector and
 * puts it beside the boss in the boss's parent. The vector is used up by the shot, so each release
 * needs a new aim before it.
 */
#include "game/enemies/boss/Boss12.h"

#include <cmath>

#include "game/app/GlobalInitFunction.h"
#include "game/battle/Character.h"
#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "game/battle/component/SoundComponent.h"
#include "game/enemies/EnemyAnimation.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

namespace {

const GlobalInitFunction registerBoss12([] {
    EnemyManager::getInstance()->addNewEnemyHandler(Boss12::kEnemyName,
                                                    [](Character* node) { node->addComponent<Boss12>(); });
});

}  // namespace

Boss12* Boss12::create() {
    return engine::createInitialised(new Boss12());
}

void Boss12::lazyInit() {
    EnemyAI::lazyInit();
    if (_enemyConfig != nullptr) {
        // A copy taken once at set-up: sprite, shape and radius of every later laser come from it,
        // not from the config's arrow at the time of the shot.
        _laserArrow = _enemyConfig->getArrow();
    }
    BossSetup::setAttackNextStateIdle(*this);
    BossSetup::initSounds(*this, kBossNumber, true);
}

void Boss12::processAttack() {
    BossSetup::startEventShot(*this, _targetAngle, _shotLength, _shotVec, _attackTimer);
}

void Boss12::onSpineEventCallback(const std::string& eventName) {
    if (eventName == kShotEvent) {
        attack();
    }
}

void Boss12::attack() {
    engine::Node* owner = getOwner();
    if (owner == nullptr || (_enemyState != nullptr && _enemyState->isDead())) {
        return;
    }
    // A laser with (next to) no horizontal speed would hang at the muzzle for the rest of the
    // battle: a shot straight up or down fires nothing, like a shot of no length.
    if (std::fabs(_shotVec.x) < kMinLaserSpeed) {
        // Nothing leaves, so nothing is under way either.
        _attacking = false;
        // Leaves no old aim behind for a later event. This path skips onEndAttack() and the attack
        // sound, since no shot took place.
        _shotVec = engine::Vec2();
        if (_enemyState != nullptr) {
            _enemyState->setState(State::Idle, 0);
        }
        return;
    }
    _attacking = true;
    // The new node is held by nobody until addChild() takes it. Without a laser or a parent the
    // shot still runs to its end below, so the boss does not stay in the attacking state.
    if (engine::Node* laser = createBullet(_shotVec)) {
        if (owner->getParent() != nullptr) {
            owner->getParent()->addChild(laser, owner->getLocalZOrder());
        }
    }
    _attacking = false;
    // Spends the aim: a second event before the next processAttack() finds x = 0, below
    // kMinLaserSpeed, and fires nothing.
    _shotVec = engine::Vec2();
    onEndAttack();
    if (_enemyState != nullptr) {
        _enemyState->setState(State::Attack, 1);
    }
    if (_sound != nullptr) {
        _sound->play(BossSetup::kSoundAttack);
    }
}

engine::Node* Boss12::createBullet(const engine::Vec2& velocity) {
    engine::Node* owner = getOwner();
    if (owner == nullptr || _enemyConfig == nullptr) {
        return nullptr;
    }
    // Without an animation the boss counts as facing right. At (500, 200) the muzzle is at (612,
    // 300) facing right and at (388, 300) facing left. The position is in the space of the boss's
    // parent, which is why attack() adds the node there and not to the boss.
    const float facing =
        _enemyAnimation != nullptr && _enemyAnimation->getAnimationFaceDirection() < 0 ? -1.0f : 1.0f;
    engine::Node* node = engine::Node::create();
    node->setPosition(owner->getPosition() + engine::Vec2(facing * kMuzzleX, kMuzzleY));
    if (!_laserArrow.id.empty()) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(_laserArrow.id);
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->addChild(sprite);
        node->setContentSize(sprite->getContentSize());
    }
    EnemyBulletPhysics* laser = node->addComponent<EnemyBulletPhysics>();
    if (laser != nullptr) {
        // Works on a copy, so the three impact sounds replace those of this laser only and the
        // config's hit info keeps its own.
        HitInfo hit = _enemyConfig->getHitInfo();
        hit.sounds.assign(3, kImpactSound);
        laser->setImageName(_laserArrow.id);
        laser->setGravityOverride(0.0f);
        laser->setPolygon(_laserArrow.bulletShape, 1);  // level: never mirrored
        laser->setRadius(_laserArrow.bulletRadius);
        laser->setHitInfo(hit);
        laser->setAllowStick(false);
        // Only the horizontal part of the aim is kept: (300, 80) leaves as (300, 0). With gravity
        // overridden to 0 as well, nothing bends the path up or down.
        laser->setLaunchVelocity(engine::Vec2(velocity.x, 0.0f));
    }
    return node;
}
