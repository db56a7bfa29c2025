#include "game/battle/object/PhysicBlockShiled.h"

#include "game/app/SpineManager.h"
#include "game/app/Utils.h"
#include "game/battle/bullet/PlayerBulletPhysics.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/component/ConfigComponent.h"
#include "game/battle/object/StageObjectSettings.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Node.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/Sequence.h"
#include "platform/skeleton/SkeletonNode.h"

PhysicBlockShiled* PhysicBlockShiled::create() {
    return engine::createInitialised(new PhysicBlockShiled());
}

PhysicBlockShiled::PhysicBlockShiled() {
    _categoryBits = CollisionCategory::kBlockShield;
    _maskBits = CollisionCategory::kBlockShieldMask;
}

PhysicBlockShiled::~PhysicBlockShiled() = default;

void PhysicBlockShiled::lazyInit() {
    PhysicsComponent::lazyInit();
    engine::Node* owner = getOwner();
    if (!owner) return;
    config = owner->getComponent<ConfigComponent>();
    initAnimation();
    if (!_body) return;
    _body->SetType(b2_kinematicBody);
    const engine::ValueMap& data = StageObjectSettings::data(config);
    const float radius = Utils::getFloat(data, "radius");
    if (radius > 0.0f) addCircleShape(radius);
    // A shield of no time would go before it could block anything: it stays until its hp run out.
    const float time = Utils::getFloat(data, "time");
    if (time > 0.0f) {
        engine::Action* timeout =
            engine::Sequence::create(engine::DelayTime::create(time), engine::RemoveSelf::create(true));
        timeout->setTag(kTimeoutTag);
        owner->runAction(timeout);
    }
    if (Utils::keyExist(data, "hp")) hp = Utils::getInt(data, "hp");
    if (Utils::keyExist(data, "offset"))
        offset = Utils::pointFromValue(StageObjectSettings::parsed(data, "offset"));
    // The picture stands where the body does: at the offset from the character it is a child of.
    owner->setPosition(offset);
    updatePhysicsTransform();
    placeOnParent();
}

void PhysicBlockShiled::initAnimation() {
    engine::Node* owner = getOwner();
    if (!owner) return;
    animation = Singleton<SpineManager>::_singleton->newAnim("character_shield", 1.0f);
    if (!animation) return;  // the skeleton reader has said why
    animation->setAnimation(0, "effect_shield", true);
    owner->addChild(animation);
}

void PhysicBlockShiled::update(float dt) {
    PhysicsComponent::update(dt);
    placeOnParent();
}

void PhysicBlockShiled::onBeginContact(b2Fixture* other, b2Contact* contact) {
    (void)contact;
    if (hp <= 0) return;
    // A projectile born inside the shield is its own actor's shot on the way out: it slides
    // through, so it must not use up the shield (a one-hit shield would pop on every shot).
    auto* projectile = dynamic_cast<PlayerBulletPhysics*>(PhysicsComponent::fromBody(other->GetBody()));
    if (projectile != nullptr && projectile->isAtLaunchPosition()) return;
    --hp;
    if (hp == 0) {
        if (engine::Node* owner = getOwner()) owner->runAction(engine::RemoveSelf::create(true));
    }
}

void PhysicBlockShiled::placeOnParent() {
    engine::Node* owner = getOwner();
    engine::Node* parent = owner ? owner->getParent() : nullptr;
    if (!_body || !parent) return;
    setBodyTransform(parent->getPosition() + offset, 0.0f);
}
