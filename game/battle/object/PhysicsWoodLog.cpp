/*
 * Extends the ground with a skeleton, an optional body part taken from one of its bounding boxes,
 * and a break in stages. onBreak queues the physics work on the world, then starts the break
 * animation; finishBreak removes the node when that completes, or at once if there is none to
 * play. The flags broken and finished keep either stage from running twice. Both deferred
 * callbacks hold a weak copy of _alive, since they may be called after the log has been destroyed.
 */
#include "game/battle/object/PhysicsWoodLog.h"

#include <vector>

#include "game/app/SpineManager.h"
#include "game/app/Utils.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/object/StageObjectSettings.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "platform/engine/Log.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/skeleton/SkeletonNode.h"

namespace {

// The stage-object nodes on the other side of the log's joints and contacts, each once, retained:
// removing one destroys its body, which edits the lists being read, so they are read first.
std::vector<engine::Node*> collectTouchingOwners(b2Body* log) {
    std::vector<engine::Node*> owners;
    auto addOwner = [&owners](b2Body* body) {
        auto* component = PhysicsComponent::fromBody(body);
        engine::Node* owner = component ? component->getOwner() : nullptr;
        if (!owner) return;
        for (engine::Node* known : owners)
            if (known == owner) return;
        // The list holds one reference for each node, which the caller has to release.
        owner->retain();
        owners.push_back(owner);
    };
    for (b2JointEdge* edge = log->GetJointList(); edge; edge = edge->next) addOwner(edge->other);
    for (b2ContactEdge* edge = log->GetContactList(); edge; edge = edge->next) addOwner(edge->other);
    return owners;
}

}  // namespace

PhysicsWoodLog* PhysicsWoodLog::create() {
    return engine::createInitialised(new PhysicsWoodLog());
}

// The character in _alive is not read; its lifetime is what counts. It ends with the log, and the
// weak copies then expire.
PhysicsWoodLog::PhysicsWoodLog() : _alive(std::make_shared<char>(0)) {}

PhysicsWoodLog::~PhysicsWoodLog() = default;

void PhysicsWoodLog::lazyInit() {
    // This has to come first: it sets config and sound, which the lines below and initAnimation
    // use.
    PhysicsGround::lazyInit();
    setGravityScale(0.0f);
    if (sound) sound->setSoundEffect("break", "sfx_wall_break");
    initAnimation();
}

bool PhysicsWoodLog::allowStick() {
    return true;
}

void PhysicsWoodLog::initAnimation() {
    engine::Node* owner = getOwner();
    const engine::ValueMap& data = StageObjectSettings::data(config);
    if (!owner || !Utils::keyExist(data, "animation")) return;
    const engine::ValueMap settings = StageObjectSettings::parsedMap(data, "animation");
    animationInfo.name = Utils::getString(settings, "name");
    auto bounding = settings.find("bounding");
    animationInfo.bounding = bounding == settings.end() ? std::vector<std::string>()
                                                        : Utils::vectorStringFromValue(bounding->second);
    if (animationInfo.name.empty()) return;

    animation = Singleton<SpineManager>::_singleton->newAnim(animationInfo.name, 1.0f);
    if (!animation) return;  // the skeleton reader has said why
    animation->setAnimation(0, "idle", true);
    owner->addChild(animation);

    if (animationInfo.bounding.empty() || !_body) return;
    skeleton::Slot* slot = animation->findSlot(animationInfo.bounding.front());
    if (!slot) {
        LOG_WARN("OBJECT", "skeleton %s has no slot %s; the log keeps only its box",
                 animationInfo.name.c_str(), animationInfo.bounding.front().c_str());
        return;
    }
    const std::vector<engine::Vec2>& vertices = animation->getBoundingBoxVertices(*slot);
    const int count = static_cast<int>(vertices.size());
    // The upper limit also protects the fixed array below, which has room for
    // b2_maxPolygonVertices points.
    if (count < 3 || count > b2_maxPolygonVertices) {
        LOG_WARN("OBJECT", "slot %s of %s holds %d bounding points (3 to %d make a body part)",
                 animationInfo.bounding.front().c_str(), animationInfo.name.c_str(), count,
                 b2_maxPolygonVertices);
        return;
    }
    // Whole-number facing: 1, or -1 for a mirrored log (a fractional scale would flatten it to nothing).
    int facing = static_cast<int>(owner->getScaleX());
    // The cast drops the fraction: 2.7 gives 2 and -1 stays -1, while -0.5 gives 0 and becomes -1
    // here by its sign.
    if (facing == 0) facing = owner->getScaleX() < 0.0f ? -1 : 1;
    b2Vec2 metres[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) {
        metres[i].Set(vertices[static_cast<size_t>(i)].x * static_cast<float>(facing) *
                          GamePhysicsWorld::kMetresPerPoint,
                      vertices[static_cast<size_t>(i)].y * GamePhysicsWorld::kMetresPerPoint);
    }
    addPolygonShape(metres, count);
}

void PhysicsWoodLog::onBreak() {
    if (broken) return;
    broken = true;
    // Bodies may not be destroyed inside the step that broke the log: the world runs this after it.
    if (_world) {
        std::weak_ptr<char> alive = _alive;
        _world->addAction([this, alive] {
            // The expiry test must stand before _body, which is a member and may not be read once
            // the log is gone.
            if (alive.expired() || !_body) return;
            for (engine::Node* owner : collectTouchingOwners(_body)) {
                owner->removeFromParentAndCleanup(true);
                owner->release();
            }
            // Box2D puts new fixtures at the head of its list, so this is the one added last: the
            // bounding polygon if initAnimation made one, otherwise the ground's own shape.
            if (b2Fixture* last = _body->GetFixtureList()) removeShape(last);
        });
    }
    if (sound) sound->play("break", false);
    if (animation) {
        if (skeleton::TrackEntry* entry = animation->setAnimation(0, "break", false)) {
            std::weak_ptr<char> alive = _alive;
            entry->setCompleteListener([this, alive](skeleton::TrackEntry&) {
                if (!alive.expired()) finishBreak();
            });
            // Returning here leaves the removal to the listener; going on would take the node away
            // before the animation had played.
            return;
        }
    }
    finishBreak();
}

void PhysicsWoodLog::finishBreak() {
    engine::Node* owner = getOwner();
    if (!owner || finished) return;
    // Set before the callback below, so a callback that leads back here finds the work already
    // done.
    finished = true;
    owner->runAction(engine::RemoveSelf::create(true));
    if (breakCallback) breakCallback(owner);
}
