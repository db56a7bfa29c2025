// PlayerPhysics: the shot. How a drag becomes a launch velocity and how a release fires one
// arrow, a fan, or a sequence of arrows.
#include <algorithm>
#include <cmath>

#include "game/app/EventManager.h"
#include "game/battle/bullet/ArrowPool.h"
#include "game/battle/bullet/PlayerBulletPhysics.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/battle/player/PlayerState.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/StableMath.h"

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

engine::Vec2 PlayerPhysics::calculateBulletVec(const engine::Vec2& drag) {
    const float length = drag.length();
    if (!(length > 0.0f) || _config == nullptr) {
        return engine::Vec2();
    }
    const float speed = std::fmin(length, kMaxDragLength) * _config->getWeapon().speedRatio;
    return drag * (speed / length);
}

void PlayerPhysics::dragWeapon(const engine::Vec2& drag, bool showAim) {
    _shotVec = calculateBulletVec(drag);
    if (showAim) {
        if (_animation != nullptr) {
            _animation->updateDragWeapon(engine::stableAtan2(_shotVec.y, _shotVec.x) * kRadiansToDegrees);
        }
    } else if (_state != nullptr) {
        _state->setState(State::Drag, 0);
    }
}

void PlayerPhysics::attack() {
    _attacking = true;
    if (_shotVec == engine::Vec2()) {
        // Nothing leaves the bow, so nothing is in the air either.
        _attacking = false;
        if (_state != nullptr) {
            _state->setState(State::Idle, 0);
        }
        return;
    }
    const WeaponInfo weapon = _config != nullptr ? _config->getWeapon() : WeaponInfo();
    if (weapon.charge && _animation != nullptr) {
        _animation->showEffectCharge([this, weapon]() { fire(weapon); });
    } else {
        fire(weapon);
    }
}

float PlayerPhysics::firstAngleOffset(int count, float splash) {
    // The fan is centred on the aim: (n - 1) / 2 steps above it, for odd and even counts alike.
    return count > 1 ? splash * static_cast<float>(count - 1) * 0.5f : 0.0f;
}

engine::Vec2 PlayerPhysics::rotateShot(const engine::Vec2& v, float degrees) {
    const float a = degrees * kDegreesToRadians;
    return engine::Vec2(v.x * std::cos(a), v.y + v.x * std::sin(a));
}

void PlayerPhysics::fire(const WeaponInfo& weapon) {
    engine::Node* owner = getOwner();
    if (_state != nullptr && _state->isDead()) {
        // Killed while the bow charged: nothing is loosed and no arrow is used up.
        _attacking = false;
        _shotVec = engine::Vec2();
        return;
    }
    const int count = _config != nullptr ? _config->getNumberArrowPerShot() : 0;
    const float splash = weapon.splashAngle;
    // Every arrow of the shot follows the aim as it was released, whatever the drag does meanwhile.
    const engine::Vec2 shot = _shotVec;
    float offset = firstAngleOffset(count, splash);
    float delay = 0.0f;
    for (int i = 0; i < count && owner != nullptr; ++i) {
        owner->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                  engine::CallFunc::create([this, i, count, offset, shot]() {
                                                      launchArrow(i, count, offset, shot);
                                                  })));
        offset -= splash;
        if (splash == 0.0f) {
            delay += kSequenceDelay;
        }
    }
    if (count <= 0) {
        // No arrow will come to end the shot, so it ends here.
        _attacking = false;
        _shotVec = engine::Vec2();
    }
    if (sendEventUpdateArrow()) {
        sendEvent(EventId::ARROWS_CHANGED, nullptr);
    }
    if (_state != nullptr) {
        _state->setState(State::Attack, 1);
    }
}

void PlayerPhysics::launchArrow(int index, int count, float offset, const engine::Vec2& shot) {
    engine::Node* owner = getOwner();
    if (owner == nullptr) {
        return;
    }
    // An archer killed between the arrows of a sequence looses no more of them.
    const bool dead = _state != nullptr && _state->isDead();
    engine::Node* arrow = dead ? nullptr : createBullet(rotateShot(shot, offset));
    if (arrow != nullptr && owner->getParent() != nullptr) {
        owner->getParent()->addChild(arrow);
    }
    if (index == count - 1) {
        _attacking = false;
        if (_state != nullptr) {
            _state->setState(getSateAfterAttack(), 0);
        }
        _shotVec = engine::Vec2();
        onEndAttack();
    }
    if (!dead && (offset <= 0.0f || index == 0) && _sound != nullptr) {
        _sound->play(kSoundAttack);
    }
}

engine::Node* PlayerPhysics::newBulletNode(const engine::Vec2& velocity) {
    if (getOwner() == nullptr) {
        return nullptr;
    }
    engine::Node* node = engine::Node::create();
    placeBulletNode(node, velocity);
    return node;
}

void PlayerPhysics::placeBulletNode(engine::Node* node, const engine::Vec2& velocity) {
    const float angle = engine::stableAtan2(velocity.y, velocity.x);
    // Node rotation is clockwise: the shot points along the velocity from its first frame.
    node->setRotation(-angle * kRadiansToDegrees);
    if (velocity.x < 0.0f) {
        node->setScaleY(-1.0f);  // flying left the shot is mirrored, so its top stays up
    }
    node->setPosition(getOwner()->getPosition() + getBulletOffset(angle));
}

engine::Node* PlayerPhysics::createBullet(const engine::Vec2& velocity) {
    if (_config == nullptr || getOwner() == nullptr) {
        return nullptr;
    }
    const ArrowInfo& info = _config->getArrow();
    ArrowPool* pool = _world != nullptr ? &_world->getArrowPool() : nullptr;
    // An arrow of the same kind and picture that has gone back to the pool flies again: its
    // picture and component are already there, and its update is scheduled as a new one's is.
    PooledArrow* reused = pool != nullptr ? pool->takeArrow(getBulletType(), info.id) : nullptr;
    engine::Node* node = reused;
    PlayerBulletPhysics* bullet = nullptr;
    if (reused != nullptr) {
        placeBulletNode(reused, velocity);
        reused->scheduleUpdate();
        bullet = reused->getBullet();
    } else {
        node = makeBullet(info, bullet);
        placeBulletNode(node, velocity);
    }
    if (bullet != nullptr) {
        bullet->setImageName(info.id);
        bullet->setPolygon(info.bulletShape, static_cast<int>(node->getScaleY()));
        bullet->setRadius(info.bulletRadius);
        bullet->setTailImage(info.tailImage);
        bullet->setAllowStick(info.allowStick);
        bullet->setHitInfo(_config->getHitInfo());
        bullet->setLaunchVelocity(velocity);
    }
    return node;
}

engine::Node* PlayerPhysics::makeBullet(const ArrowInfo& info, PlayerBulletPhysics*& bullet) {
    engine::Node* node = _world != nullptr ? _world->getArrowPool().makeArrow() : engine::Node::create();
    if (!info.id.empty()) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(info.id);
        node->addChild(sprite);
        node->setContentSize(sprite->getContentSize());
    }
    bullet = addBulletComponent(node);
    return node;
}

void PlayerPhysics::prepareArrows() {
    if (_world == nullptr || _config == nullptr) {
        return;
    }
    const ArrowInfo& info = _config->getArrow();
    ArrowPool& pool = _world->getArrowPool();
    const PreparedArrows prepared = getPreparedArrows();
    const int perShot = std::max(1, _config->getWeapon().multipleShot);
    for (int i = 0; i < prepared.arrows * perShot; ++i) {
        PlayerBulletPhysics* bullet = nullptr;
        makeBullet(info, bullet);
        // Named and shaped as its shots will be; the pool takes the node back at the frame's drain.
        if (bullet != nullptr) {
            bullet->setImageName(info.id);
            bullet->setPolygon(info.bulletShape, 1);
        }
    }
    if (!info.tailImage.empty()) {
        pool.prepareTrails(info.tailImage, static_cast<size_t>(prepared.trails * perShot),
                           PlayerBulletPhysics::kTailFade, PlayerBulletPhysics::kTailMinSegment,
                           PlayerBulletPhysics::kTailStroke, engine::Color3B::WHITE);
    }
    if (!info.id.empty()) pool.prepareStuckArrows(info.id, static_cast<size_t>(prepared.stuck));
}

engine::Vec2 PlayerPhysics::getBulletOffset(float angle) {
    const engine::Vec2 offset = _config != nullptr ? _config->getArrow().bulletOffset : engine::Vec2();
    if (isArrowOffsetAutoRotate()) {
        return engine::Vec2(offset.x * std::cos(angle), offset.y + offset.x * std::sin(angle));
    }
    const float scaleX = getOwner() != nullptr ? getOwner()->getScaleX() : 1.0f;
    return engine::Vec2(offset.x * scaleX, offset.y);
}

PlayerBulletPhysics* PlayerPhysics::addBulletComponent(engine::Node* node) {
    return node != nullptr ? node->addComponent<PlayerBulletPhysics>() : nullptr;
}

const std::type_info& PlayerPhysics::getBulletType() const {
    return typeid(PlayerBulletPhysics);
}

PlayerPhysics::PreparedArrows PlayerPhysics::getPreparedArrows() const {
    return kPlayerPrepared;
}

bool PlayerPhysics::isArrowOffsetAutoRotate() {
    return true;
}

State PlayerPhysics::getSateAfterAttack() {
    return State::Idle;
}

bool PlayerPhysics::sendEventUpdateArrow() {
    return true;
}

void PlayerPhysics::onEndAttack() {}
