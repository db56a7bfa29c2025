#include "game/enemies/boss/Boss09BulletPhysics.h"

#include <memory>

#include "game/battle/component/CollisionCategory.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "platform/engine/Node.h"

Boss09BulletPhysics* Boss09BulletPhysics::create() {
    return engine::createInitialised(new Boss09BulletPhysics());
}

Boss09BulletPhysics::Boss09BulletPhysics() {
    _categoryBits = CollisionCategory::kBoss09Bullet;
    _maskBits = CollisionCategory::kBoss09BulletMask;
}

void Boss09BulletPhysics::lazyInit() {
    EnemyBulletPhysics::lazyInit();
    engine::Node* owner = getOwner();
    if (owner == nullptr) {
        return;
    }
    // The ball's own sounds: it outlives nobody's sound component but its own.
    _ownSound = owner->getComponent<SoundComponent>();
    if (_ownSound == nullptr) {
        _ownSound = owner->addComponent<SoundComponent>();
    }
    if (_ownSound != nullptr) {
        _ownSound->setSoundEffect(kSoundHit, kSoundHitFile);
        _ownSound->setSoundEffect(kSoundHitPlayer, kSoundHitPlayerFile);
    }
}

void Boss09BulletPhysics::update(float dt) {
    EnemyBulletPhysics::update(dt);
}

bool Boss09BulletPhysics::checkBulletOutOfRange() {
    return false;
}

void Boss09BulletPhysics::onPreSolve(b2Fixture* other, b2Contact* contact, const b2Manifold*) {
    if ((other->GetFilterData().categoryBits & CollisionCategory::kReflectWall) != 0) {
        contact->SetRestitution(1.0f);
    }
}

void Boss09BulletPhysics::onBeginContact(b2Fixture* other, b2Contact* contact) {
    if (_removed) {
        // Out of the scene already, its body waiting for the end of the step.
        return;
    }
    EnemyBulletPhysics::onBeginContact(other, contact);
    const uint16_t category = other->GetFilterData().categoryBits;
    if ((category & CollisionCategory::kPlayerBody) != 0) {
        play(kSoundHitPlayer);
    } else if ((category & (CollisionCategory::kGround | CollisionCategory::kReflectWall)) != 0) {
        play(kSoundHit);
    } else if ((category & CollisionCategory::kPlayerArrow) != 0) {
        --_hitsLeft;
        if (_hitsLeft <= 0) {
            removeAtOnce();
        }
    }
}

void Boss09BulletPhysics::play(const char* key) {
    if (_ownSound != nullptr) {
        _ownSound->play(key);
    }
}

void Boss09BulletPhysics::removeAtOnce() {
    engine::Node* owner = getOwner();
    if (owner == nullptr) {
        return;
    }
    _removed = true;
    _stopped = true;
    removeTail();
    // Inside the step: the node leaves the scene now, but it and its body live on until the step
    // is over. The body keeps its user data meanwhile, so the arrow that struck it still hears of
    // the contact and stops. After the step the body goes through the world, then the node.
    owner->retain();
    owner->removeFromParent();
    if (_world == nullptr) {
        owner->autorelease();
        return;
    }
    std::shared_ptr<engine::Node> keep(owner, [](engine::Node* node) { node->release(); });
    _world->addAction([keep]() {
        if (auto* ball = keep->getComponent<Boss09BulletPhysics>()) {
            ball->destroyBody();
        }
    });
}
