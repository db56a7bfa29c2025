#include "game/battle/object/PhysicBlackHole.h"

#include <algorithm>

#include "game/app/SpineManager.h"
#include "game/app/Utils.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/component/ConfigComponent.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/object/StageObjectSettings.h"
#include "platform/engine/Node.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/skeleton/SkeletonNode.h"

namespace {

constexpr uint16_t kProjectiles = CollisionCategory::kPlayerArrow | CollisionCategory::kEnemyBullet;

}  // namespace

PhysicBlackHole* PhysicBlackHole::create() {
    return engine::createInitialised(new PhysicBlackHole());
}

PhysicBlackHole::PhysicBlackHole() {
    _categoryBits = CollisionCategory::kBlackHole;
    _maskBits = CollisionCategory::kBlackHoleMask;
    // A fast projectile can enter both circles in one step; the once-per-body filter would then drop
    // the swallow circle's contact, so every projectile contact is reported.
    setBeginAlwaysReportMask(kProjectiles);
}

PhysicBlackHole::~PhysicBlackHole() = default;

void PhysicBlackHole::lazyInit() {
    PhysicsComponent::lazyInit();
    engine::Node* owner = getOwner();
    if (!owner) return;
    config = owner->getComponent<ConfigComponent>();
    sound = owner->getComponent<SoundComponent>();
    if (_body) _body->SetType(b2_staticBody);
    if (sound) {
        sound->setSoundEffect("loop", "sfx_blackhole_loop");
        sound->play("loop", true);
    }
    const engine::ValueMap& data = StageObjectSettings::data(config);
    const engine::Vec2 position = config ? config->getPosition() : engine::Vec2();
    massRadius = Utils::getFloat(data, "mass_radius", massRadius);
    coreRadius = Utils::getFloat(data, "core_radius", coreRadius);
    force = Utils::getFloat(data, "force", force);
    // A circle of no size catches nothing; it is left out rather than handed to Box2D.
    if (massRadius > 0.0f) {
        if (b2Fixture* pull = addCircleShape(massRadius)) pull->SetSensor(true);
    }
    if (coreRadius > 0.0f) {
        coreFixture = addCircleShape(coreRadius);
        if (coreFixture) coreFixture->SetSensor(true);
    }
    owner->setPosition(position);
    updatePhysicsTransform();
    world = _body ? _body->GetWorld() : nullptr;
    initAnim();
}

void PhysicBlackHole::initAnim() {
    engine::Node* owner = getOwner();
    if (!owner) return;
    animation = Singleton<SpineManager>::_singleton->newAnim("black_hole", 1.0f);
    if (!animation) return;  // the skeleton reader has said why
    animation->setAnimation(0, "animation", true);
    owner->addChild(animation);
}

void PhysicBlackHole::update(float dt) {
    PhysicsComponent::update(dt);
    if (!_body || attracted.empty()) return;
    // Another contact may have destroyed a pulled body, and a destroyed body's component has cleared
    // its user data first, so no contact end reached us. Only bodies that still touch this hole through
    // a live contact are pulled (pointers are compared, never followed, until then); the rest drop out.
    touching.clear();
    for (b2ContactEdge* edge = _body->GetContactList(); edge; edge = edge->next) {
        if (edge->contact->IsTouching()) touching.push_back(edge->other);
    }
    pulled.clear();
    const b2Vec2 centre = _body->GetPosition();
    auto gone = [this](b2Body* body) {
        return std::find(touching.begin(), touching.end(), body) == touching.end();
    };
    attracted.erase(std::remove_if(attracted.begin(), attracted.end(), gone), attracted.end());
    for (b2Body* body : attracted) {
        // A body listed twice (two of its fixtures entered) is pulled once: the pull does not depend
        // on how a projectile is built.
        if (std::find(pulled.begin(), pulled.end(), body) != pulled.end()) continue;
        pulled.push_back(body);
        const b2Vec2 c = body->GetWorldCenter();
        const double dx = static_cast<double>(c.x) - static_cast<double>(centre.x);
        const double dy = static_cast<double>(c.y) - static_cast<double>(centre.y);
        const double distanceSquared = dx * dx + dy * dy;
        if (!(distanceSquared > 0.0)) continue;  // at the very centre there is no direction to pull in
        const double scale = -static_cast<double>(force) / distanceSquared;
        body->ApplyForceToCenter(b2Vec2(static_cast<float>(dx * scale), static_cast<float>(dy * scale)),
                                 true);
    }
}

void PhysicBlackHole::onBeginContact(b2Fixture* other, b2Contact* contact) {
    if ((other->GetFilterData().categoryBits & kProjectiles) == 0) return;
    b2Body* body = other->GetBody();
    if (coreFixture && getContactMe(contact) == coreFixture) {
        forget(body);
        auto* component = PhysicsComponent::fromBody(body);
        if (engine::Node* node = component ? component->getOwner() : nullptr) {
            node->setVisible(false);
            node->runAction(engine::RemoveSelf::create(true));
        }
        return;
    }
    attracted.push_back(body);
}

void PhysicBlackHole::onEndContact(b2Fixture* other, b2Contact* contact) {
    (void)contact;
    if ((other->GetFilterData().categoryBits & kProjectiles) == 0) return;
    forget(other->GetBody());
}

void PhysicBlackHole::forget(b2Body* body) {
    attracted.erase(std::remove(attracted.begin(), attracted.end(), body), attracted.end());
}
