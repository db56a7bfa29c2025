/*
 * Builds a static Box2D body from the configuration and, when a path is given, moves the owner
 * node with actions while the body is made to follow it. lazyInit settles the home position before
 * starting any movement, because waypoints and legs are measured from there. Each update first
 * lets go of a character whose node has left, then, while moving, brings the body to the node and
 * the character to the ground. The standing node, its component and the offset change together in
 * setCharacterOnGround, which keeps retain and release in balance.
 */
#include "game/battle/object/PhysicsGround.h"

#include "game/app/Utils.h"
#include "game/battle/Character.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/component/ConfigComponent.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/object/StageObjectSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/Node.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/RepeatForever.h"
#include "platform/engine/RotateBy.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"

PhysicsGround* PhysicsGround::create() {
    return engine::createInitialised(new PhysicsGround());
}

PhysicsGround::PhysicsGround() {
    _categoryBits = CollisionCategory::kGround;
    _maskBits = CollisionCategory::kGroundMask;
}

PhysicsGround::~PhysicsGround() {
    // Gives back the reference on the standing node if onRemove has not done so already; with no
    // node held it changes nothing that matters.
    setCharacterOnGround(nullptr, 0.0f);
}

void PhysicsGround::lazyInit() {
    PhysicsComponent::lazyInit();
    if (_body) _body->SetType(b2_staticBody);
    engine::Node* owner = getOwner();
    if (!owner) return;
    config = owner->getComponent<ConfigComponent>();
    sound = owner->getComponent<SoundComponent>();
    const engine::ValueMap& data = StageObjectSettings::data(config);

    const engine::Vec2 position = config ? config->getPosition() : engine::Vec2();
    const engine::Size size = StageObjectSettings::bodySize(config);
    // The configured position is the lower left corner of the box, while the node stands at its
    // centre: position (100, 50) with size 40 x 20 gives (120, 60). With a size of zero the node
    // stands at the configured position itself.
    owner->setPosition(position + engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    homePosition = owner->getPosition();
    if (sound) sound->setSoundEffect("hit", "sfx_impact_object");
    updatePhysicsTransform();

    if (size.width > 0.0f && size.height > 0.0f) {
        initWithSize(size);
    } else {
        std::vector<engine::Vec2> points =
            Utils::vectorPointFromValue(StageObjectSettings::parsed(data, "shape"));
        if (!points.empty()) {
            const float scale = Utils::getFloat(data, "scale", 1.0f);
            for (engine::Vec2& point : points) point = point * scale;
            owner->setScale(scale);
            initWithPolygon(points);
        }
    }
    if (Utils::keyExist(data, "durability")) durability = Utils::getInt(data, "durability");
    initImage();
    initMovement();
}

void PhysicsGround::update(float dt) {
    PhysicsComponent::update(dt);
    holdsStandingCharacter();  // a still ground lets a removed character go too
    if (!moving) return;
    updatePhysicsTransform();
    updateCharacterPosition();
}

void PhysicsGround::onBeginContact(b2Fixture* other, b2Contact* contact) {
    (void)contact;
    const uint16_t category = other->GetFilterData().categoryBits;
    if ((category & (CollisionCategory::kPlayerArrow | CollisionCategory::kEnemyBullet)) == 0) return;
    // With durability 2, the first hit leaves 1 and the second reaches 0 and calls onBreak. Later
    // hits skip this block, so a ground already breaking is not broken again, and one that starts
    // at 0 just plays its sound.
    if (durability > 0) {
        --durability;
        if (durability == 0) onBreak();
    }
    if (sound) sound->play("hit", false);
}

void PhysicsGround::onRemove() {
    // The actor holds its ground node unretained; the standing node is retained here, so it is
    // alive to be told.
    if (auto* actor = dynamic_cast<Character*>(standingNode)) actor->forgetGroundNode(getOwner());
    setCharacterOnGround(nullptr, 0.0f);
    PhysicsComponent::onRemove();
}

bool PhysicsGround::allowStick() {
    return false;
}

void PhysicsGround::onBreak() {
    if (engine::Node* owner = getOwner()) owner->runAction(engine::RemoveSelf::create(true));
}

void PhysicsGround::initImage() {
    engine::Node* owner = getOwner();
    const std::string image = Utils::getString(StageObjectSettings::data(config), "image");
    if (!owner || image.empty()) return;
    if (!engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(image)) {
        LOG_WARN("OBJECT", "no sprite frame \"%s\" for a stage object; it shows no picture", image.c_str());
        return;
    }
    owner->addChild(engine::Sprite::createWithSpriteFrameName(image));
}

void PhysicsGround::initMovement() {
    engine::Node* owner = getOwner();
    if (!owner) return;
    const engine::ValueMap& data = StageObjectSettings::data(config);
    if (Utils::keyExist(data, "movement")) {
        const engine::ValueMap movement = StageObjectSettings::parsedMap(data, "movement");
        speed = Utils::getFloat(movement, "speed");
        waypoints.clear();
        waypoints.push_back(owner->getPosition());
        auto path = movement.find("path");
        if (path != movement.end()) {
            // Path entries are steps, each added to the point before it: home (100, 100) with
            // steps (50, 0) and (0, 30) gives (150, 100), then (150, 130). Home is added again at
            // the end so that the loop can restart without a jump.
            for (const engine::Vec2& step : Utils::vectorPointFromValue(path->second))
                waypoints.push_back(waypoints.back() + step);
        }
        waypoints.push_back(homePosition);
        startMovement();
    }
    if (Utils::keyExist(data, "rotation")) {
        const engine::ValueMap rotation = StageObjectSettings::parsedMap(data, "rotation");
        const float angle = Utils::getFloat(rotation, "angle");
        const float duration = Utils::getFloat(rotation, "duration");
        // A turn that takes no time cannot repeat; it is read as a fixed angle.
        if (Utils::keyExist(rotation, "duration") && duration > 0.0f) {
            owner->runAction(engine::RepeatForever::create(engine::RotateBy::create(duration, angle)));
        } else {
            owner->setRotation(angle);
        }
    }
}

void PhysicsGround::initWithSize(const engine::Size& size) {
    addBoxShape(size.width, size.height);
}

void PhysicsGround::initWithPolygon(const std::vector<engine::Vec2>& points) {
    if (b2Fixture* fixture = addPolygonShape(points)) fixture->SetFriction(1.0f);
}

void PhysicsGround::setCharacterOnGround(PhysicsComponent* character, float offset) {
    engine::Node* node = character ? character->getOwner() : nullptr;
    // Retaining the new node before releasing the old one keeps it alive when the same character
    // is set again and this ground holds the last reference.
    if (node) node->retain();
    if (standingNode) standingNode->release();
    // A component not on a node yet cannot be watched for its removal, so it is not carried.
    standingNode = node;
    standingCharacter = node ? character : nullptr;
    standOffset = offset;
}

bool PhysicsGround::holdsStandingCharacter() {
    if (!standingNode) return false;
    // The stored component pointer is compared here, not followed, since the node may have dropped
    // that component already.
    if (standingNode->getParent() && standingNode->getComponent(PhysicsComponent::kName) == standingCharacter)
        return true;
    setCharacterOnGround(nullptr, 0.0f);
    return false;
}

void PhysicsGround::updateCharacterPosition() {
    engine::Node* owner = getOwner();
    if (!owner || !holdsStandingCharacter()) return;
    // The body is placed first and the node is then brought to it. Angle 0 keeps the character
    // upright on a turning ground.
    standingCharacter->setBodyTransform(owner->getPosition() + engine::Vec2(0.0f, standOffset), 0.0f);
    standingCharacter->updateNodeTransform();
}

void PhysicsGround::startMovement() {
    engine::Node* owner = getOwner();
    // Without a positive speed a leg would take no finite time: such a ground stays where it is.
    if (moving || !owner || waypoints.empty() || !(speed > 0.0f)) return;
    std::vector<engine::FiniteTimeAction*> legs;
    engine::Vec2 from = homePosition;
    for (const engine::Vec2& to : waypoints) {
        // Time is distance over speed, so legs of different length share one pace: 50 points at 25
        // points per second take 2 seconds.
        const float distance = from.distance(to);
        // A leg of no length (the first waypoint is home itself) would be a move of no time.
        if (distance > 0.0f) legs.push_back(engine::MoveTo::create(distance / speed, to));
        from = to;
    }
    // When all waypoints lie on home there is nothing to repeat, and moving stays false.
    if (legs.empty()) return;
    engine::Action* loop = engine::RepeatForever::create(engine::Sequence::create(legs));
    loop->setTag(kMovementTag);
    owner->runAction(loop);
    moving = true;
}

void PhysicsGround::stopMovement() {
    if (engine::Node* owner = getOwner()) owner->stopActionByTag(kMovementTag);
    // With this cleared, update no longer carries the character, and startMovement may run again.
    moving = false;
}
