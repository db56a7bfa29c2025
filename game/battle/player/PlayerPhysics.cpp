/*
 * Gives an actor its kinematic body, turns its skeleton's bounding slots into hit boxes, passes
 * hits on to its configuration, raises its shields and shows arrows stuck in it. Setup runs in
 * lazyInit, where the animation has to be ready before the hit boxes are built from its slots. A
 * fixture's place in _hitBoxes is the part number a hit reports, and its user data is the slot
 * whose bone a stuck arrow rides. Contacts append records to _stickArrows; update then moves those
 * sprites with their bones and drops them when their time is up.
 */
#include "game/battle/player/PlayerPhysics.h"

#include <algorithm>
#include <cmath>

#include "game/app/SkeletonSlotUtils.h"
#include "game/battle/Character.h"
#include "game/battle/bullet/ArrowPool.h"
#include "game/battle/bullet/PlayerBulletPhysics.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/object/PhysicsGround.h"
#include "game/battle/physics/ConvexOutline.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerState.h"
#include "game/stage/ObjectManager.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/RepeatForever.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/StableMath.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/skeleton/Slot.h"

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
// An actor placed right of the field's middle (points) faces left.
constexpr float kFaceLeftBeyondX = 640.0f;
// A stuck arrow is shown this far (points) along its flight beyond the node's point.
constexpr float kStickDepth = 12.0f;
// Box2D merges points closer than half its linear slop and needs some area to make a polygon; below
// these (metres, square metres) it would silently substitute a 2 x 2 m box.
constexpr float kWeldDistanceSquared = 0.25f * b2_linearSlop * b2_linearSlop;
constexpr float kMinPolygonArea = 1e-5f;

}  // namespace

PlayerPhysics* PlayerPhysics::create() {
    return engine::createInitialised(new PlayerPhysics());
}

PlayerPhysics::PlayerPhysics() {
    // Both bit sets have to be in place before lazyInit runs, since createPolygonFixture copies
    // them into the filter of the fixtures it makes.
    _categoryBits = CollisionCategory::kPlayerBody;
    _maskBits = CollisionCategory::kPlayerBodyMask;
    // Never grows: at most kMaxStickArrows are shown, so the per-frame walk allocates nothing.
    _stickArrows.reserve(kMaxStickArrows);
    _struck.effects.reserve(HitInfo::kEffectsRoom);
}

PlayerPhysics::~PlayerPhysics() {
    // Gives back the references that stickArrow took on the sprites still shown.
    clearStickArrows();
}

void PlayerPhysics::lazyInit() {
    PhysicsComponent::lazyInit();
    engine::Node* owner = getOwner();
    if (owner == nullptr) {
        return;
    }
    _animation = owner->getComponent<PlayerAnimation>();
    _config = owner->getComponent<PlayerConfig>();
    _state = owner->getComponent<PlayerState>();
    _sound = owner->getComponent<SoundComponent>();
    if (_state != nullptr) {
        _state->initComponent();
    }
    // The bounding slots and the current skeleton read below come from the animation, so it is
    // initialised before any fixture is made.
    if (_animation != nullptr) {
        _animation->initComponent();
    }
    if (_sound != nullptr) {
        _sound->setSoundEffect(kSoundAttack, "sfx_shoot");
    }

    // Without a body there are no hit boxes and no placing or facing, yet the platform and the
    // prepared arrows further down are still attempted.
    if (_body != nullptr) {
        const engine::Vec2 position = _config != nullptr ? _config->getPosition() : owner->getPosition();
        owner->setPosition(position);
        // The test is strict: an actor at x = 900 is turned left, while one at exactly 640 keeps
        // the direction it had.
        if (position.x > kFaceLeftBeyondX && _animation != nullptr) {
            _animation->setAnimationFaceDirection(-1);
        }
        // Box2D moves a kinematic body by its velocity or a set transform, not by forces, and
        // pairs it with dynamic bodies only, so arrows must be dynamic to touch it.
        _body->SetType(b2_kinematicBody);
        _body->SetFixedRotation(true);
        _body->SetGravityScale(0.0f);
        _body->SetBullet(true);
        if (_animation != nullptr) {
            // Every skeleton of the actor has room for the arrows that may stick in it.
            for (skeleton::SkeletonNode* spine : _animation->getSpines()) {
                spine->reserveChildren(spine->getChildrenCount() + kMaxStickArrows);
            }
            const std::vector<skeleton::Slot*>& slots = _animation->getBoundingSlots();
            _hitBoxes.reserve(slots.size());
            // Slots that give no fixture are skipped, so a hit box's index can differ from its
            // slot's: if slot 1 of 0, 1, 2 has no polygon, slot 2 becomes hit box 1. Code that
            // needs the slot must read the fixture's user data.
            for (size_t i = 0; i < slots.size(); ++i) {
                if (b2Fixture* fixture = createPolygonFixture(static_cast<int>(i), slots[i])) {
                    _hitBoxes.push_back(fixture);
                }
            }
        }
        updatePhysicsTransform();
    }
    addPlayerGround();
    prepareArrows();
}

bool PlayerPhysics::makePolygon(const b2Vec2* points, int count, b2PolygonShape& shape) {
    // Fewer than three points enclose no area, and a Box2D polygon has room for
    // b2_maxPolygonVertices at most.
    if (points == nullptr || count < 3 || count > b2_maxPolygonVertices) {
        return false;
    }
    bool spans = false;
    bool distinct = false;
    for (int i = 0; i < count && !spans; ++i) {
        for (int j = i + 1; j < count && !spans; ++j) {
            const b2Vec2 a = points[j] - points[i];
            distinct = distinct || a.LengthSquared() > kWeldDistanceSquared;
            for (int k = j + 1; k < count && !spans; ++k) {
                // Half the cross product of two edges from point i is the area of triangle i, j,
                // k, and one triangle that is large enough ends the search. Points (0, 0), (0.01,
                // 0), (0, 0.01) give 0.00005 and pass; with 0.004 in place of 0.01 the area is
                // 0.000008 and fails.
                spans = std::fabs(b2Cross(a, points[k] - points[i])) * 0.5f > kMinPolygonArea;
            }
        }
    }
    if (!spans || !distinct) {
        return false;
    }
    return setConvexOutline(shape, points, count);
}

b2Fixture* PlayerPhysics::createPolygonFixture(int index, skeleton::Slot* slot) {
    if (slot == nullptr || _body == nullptr) {
        return nullptr;
    }
    const skeleton::Attachment* attachment = slot->getAttachment();
    if (attachment == nullptr || attachment->getKind() != skeleton::Attachment::Kind::BOUNDING_BOX) {
        return nullptr;
    }
    // The body stands at the owner's position, so the polygon is taken relative to it (no offset),
    // mirrored the way the skeleton is drawn.
    skeleton::SkeletonNode* spine = _animation != nullptr ? _animation->getCurrentSpine() : nullptr;
    // The sign of this scale carries the mirroring; with no skeleton the polygon is taken
    // unmirrored.
    const float scaleX = spine != nullptr ? spine->getScaleX() : 1.0f;
    b2Vec2* points = Utils::getPolygonBodyPoint(slot, attachment, engine::Vec2(), scaleX);
    const int count = static_cast<int>(attachment->getVertexCount());
    b2PolygonShape shape;
    const bool usable = makePolygon(points, count, shape);
    // The point array belongs to this method. It is freed before the result is looked at, so both
    // ways out release it; the shape holds its own vertices.
    delete[] points;
    if (!usable) {
        LOG_WARN("BODY", "hit box %d (%s): %d vertices make no polygon", index, attachment->getName().c_str(),
                 count);
        return nullptr;
    }
    // Set after the polygon is built, replacing the default skin that the shape's constructor put
    // there.
    shape.m_radius = kHitBoxRadius;
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.0f;
    def.restitution = 0.0f;
    def.density = 0.0f;
    def.filter.categoryBits = _categoryBits;
    def.filter.maskBits = _maskBits;
    def.filter.groupIndex = 0;
    // stickArrow casts this back to a slot, so a fixture listed in _hitBoxes must carry a slot
    // pointer here, and the slot has to live as long as the fixture.
    def.userData.pointer = reinterpret_cast<uintptr_t>(slot);
    // CreateFixture clones the shape, so a local one is enough.
    return _body->CreateFixture(&def);
}

void PlayerPhysics::addPlayerGround() {
    auto* actor = dynamic_cast<Character*>(getOwner());
    if (actor == nullptr || !actor->isGroundEnabled() || _config == nullptr) {
        return;
    }
    // A copy is edited, which leaves the configuration's own ground settings as they were.
    engine::ValueMap settings = _config->getGroundSettings();
    const engine::Vec2 position = _config->getPosition();
    settings["x"] = engine::Value(position.x);
    // An actor configured at y = 300 gets its platform at 293.
    settings["y"] = engine::Value(position.y - kGroundOffset);
    const engine::ValueMap& data = _config->getData();
    auto movement = data.find("movement");
    if (movement != data.end()) {
        // The actor's own movement entry replaces one from the ground settings, so the platform is
        // built with the actor's movement.
        settings["movement"] = movement->second;
    }
    engine::Node* ground = ObjectManager::getInstance()->newObject(settings, "");
    if (ground == nullptr) {
        return;
    }
    actor->addGroundNode(ground);
    if (auto* platform = ground->getComponent<PhysicsGround>()) {
        platform->initComponent();
        platform->setCharacterOnGround(this, kGroundOffset);
    }
}

void PlayerPhysics::hit(b2Fixture* fixture, const HitInfo& hit) {
    auto it = std::find(_hitBoxes.begin(), _hitBoxes.end(), fixture);
    if (it == _hitBoxes.end() || _config == nullptr) {
        return;
    }
    _struck = hit;
    // The third hit box gives part 2 and no head shot; part 0 is the head. The part is written to
    // the member copy because the caller's hit is const.
    _struck.hitPart = static_cast<int>(it - _hitBoxes.begin());
    _config->onTakeDamage(_struck.hitPart == 0, _struck);
}

void PlayerPhysics::hit(const HitInfo& hit) {
    if (_config != nullptr) {
        // The hit goes on unchanged, so its hitPart is whatever the caller left in it.
        _config->onTakeDamage(false, hit);
    }
}

void PlayerPhysics::removeAllShape() {
    PhysicsComponent::removeAllShape();
    _hitBoxes.clear();
}

void PlayerPhysics::destroyBody() {
    _hitBoxes.clear();
    PhysicsComponent::destroyBody();
}

void PlayerPhysics::setPhysicsWorld(GamePhysicsWorld* world) {
    // Compared before the base call, while getWorld() still gives the old world. Setting the same
    // world again keeps the hit boxes.
    if (world != getWorld()) _hitBoxes.clear();
    PhysicsComponent::setPhysicsWorld(world);
}

void PlayerPhysics::setAllShapesContact(bool on) {
    for (b2Fixture* fixture : _hitBoxes) {
        b2Filter filter = fixture->GetFilterData();
        // Under Box2D's default rule both fixtures must accept each other's category, and category
        // 0 matches no mask. The rule applies because the fixtures are made with group index 0;
        // the mask is left alone, so restoring the category is enough to switch contact back on.
        filter.categoryBits = on ? _categoryBits : 0;
        fixture->SetFilterData(filter);
    }
}

bool PlayerPhysics::allowStickArrow() {
    return _allowStickArrow;
}

void PlayerPhysics::setAllowStickArrow(bool allow) {
    _allowStickArrow = allow;
}

engine::Vec2 PlayerPhysics::getLightingEffectOffset() {
    return engine::Vec2(0.0f, 60.0f);
}

// --- Shields ---------------------------------------------------------------------------------

void PlayerPhysics::useShield(float time, int hp) {
    engine::Node* owner = getOwner();
    if (owner == nullptr) {
        return;
    }
    // The old shield goes even when there are no shield settings, in which case the actor ends up
    // with none.
    if (engine::Node* old = owner->getChildByName(kShieldName)) {
        old->removeFromParent();
    }
    if (_config != nullptr && !_config->getShieldSettings().empty()) {
        engine::ValueMap settings = _config->getShieldSettings();
        // A time of zero or less keeps the duration from the settings; the one-hit shield relies
        // on this by passing 0.
        if (time > 0.0f) {
            settings["time"] = engine::Value(time);
        }
        settings["hp"] = engine::Value(hp);
        if (engine::Node* shield = ObjectManager::getInstance()->newObject(settings, kShieldName)) {
            owner->addChild(shield, kShieldZOrder, kShieldName);
        }
    }
    // A shield raised by the one-hit count itself leaves the count running: it has just begun
    // its next interval anyway, and the action must not be replaced from inside its own step.
    if (!_raisingOneHitShield && owner->getActionByTag(kOneHitShieldTag) != nullptr) {
        // Starts a full interval afresh: with an interval of 8 s, a shield raised by other code at
        // second 5 moves the next check from second 8 to 13.
        startOneHitShieldCount();
    }
}

void PlayerPhysics::useOneHitShield(float interval) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(interval > 0.0f)) {
        LOG_WARN("BODY", "one-hit shield every %g s ignored: the interval must be positive", interval);
        return;
    }
    _oneHitShieldInterval = interval;
    startOneHitShieldCount();
    _oneHitShieldRunning = true;
}

void PlayerPhysics::startOneHitShieldCount() {
    engine::Node* owner = getOwner();
    if (owner == nullptr) {
        return;
    }
    // Keeps a single count per owner; without this a restart would leave two running side by side.
    owner->stopActionByTag(kOneHitShieldTag);
    auto* tick = engine::CallFunc::create([this]() {
        engine::Node* node = getOwner();
        // A tick that finds a shield up is skipped, not postponed. With an interval of 5 s, a
        // shield that leaves the owner at second 6 is followed by the next one at second 10.
        if (node == nullptr || node->getChildByName(kShieldName) != nullptr) {
            return;
        }
        if (_state != nullptr && _state->isDead()) {
            return;
        }
        _raisingOneHitShield = true;
        useShield(0.0f, 1);
        _raisingOneHitShield = false;
    });
    // The delay comes first, so the first shield appears after one whole interval and not at once.
    auto* count = engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(_oneHitShieldInterval), tick));
    count->setTag(kOneHitShieldTag);
    owner->runAction(count);
}

// --- Stuck arrows ----------------------------------------------------------------------------

void PlayerPhysics::onBeginContact(b2Fixture* other, b2Contact* contact) {
    const uint16_t category = other->GetFilterData().categoryBits;
    if ((category & (CollisionCategory::kEnemyBullet | CollisionCategory::kPlayerArrow)) == 0) {
        return;
    }
    // With kMaxStickArrows shown, a further arrow gets no picture until an earlier one has gone;
    // this also keeps the vector within its reserved room.
    if (_stickArrows.size() >= static_cast<size_t>(kMaxStickArrows) || !allowStickArrow()) {
        return;
    }
    stickArrow(getContactMe(contact), other);
}

void PlayerPhysics::stickArrow(b2Fixture* own, b2Fixture* other) {
    // A bullet whose component is not a PlayerBulletPhysics gives null here and leaves no picture.
    auto* arrow = dynamic_cast<PlayerBulletPhysics*>(PhysicsComponent::fromBody(other->GetBody()));
    skeleton::SkeletonNode* spine = _animation != nullptr ? _animation->getCurrentSpine() : nullptr;
    if (arrow == nullptr || arrow->getOwner() == nullptr || own == nullptr || spine == nullptr) {
        return;
    }
    // Only a hit box knows its slot; any other fixture of this body has no bone to ride.
    if (std::find(_hitBoxes.begin(), _hitBoxes.end(), own) == _hitBoxes.end()) {
        return;
    }
    auto* slot = reinterpret_cast<skeleton::Slot*>(own->GetUserData().pointer);
    // An arrow lodged in a log is not one that strikes.
    if (slot == nullptr || arrow->getImageName().empty() || !arrow->allowStick() || arrow->isWelded()) {
        return;
    }
    arrow->updateNodeTransform();
    engine::Node* arrowNode = arrow->getOwner();
    // The depth is measured along the launch direction, not the current one. A launch of (300,
    // 400) has direction (0.6, 0.8), so a node at (500, 300) gives the point (507.2, 309.6).
    engine::Vec2 point = arrowNode->getPosition() + arrow->getLaunchVelocity().getNormalized() * kStickDepth;
    if (engine::Node* parent = arrowNode->getParent()) {
        point = parent->convertToWorldSpace(point);
    }

    engine::Sprite* sprite = _world != nullptr
                                 ? _world->getArrowPool().takeStuckArrow(arrow->getImageName())
                                 : engine::Sprite::createWithSpriteFrameName(arrow->getImageName());
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sprite->setPosition(spine->convertToNodeSpace(point));
    const float rotation = arrowNode->getRotation();
    // A mirrored skeleton flips its children as well, so the angle is flipped beforehand to look
    // right on screen: 30 degrees becomes 150, which the mirror shows as 30 again.
    sprite->setRotation(spine->getScaleX() < 0.0f ? 180.0f - rotation : rotation);
    spine->addChild(sprite, -1);

    const engine::Size& size = sprite->getContentSize();
    const engine::AffineTransform& toSpine = sprite->getNodeToParentTransform();
    const skeleton::Bone& bone = slot->getBone();
    StickArrow stuck;
    // The picture points right, so its tail is the middle of the left edge and its head the middle
    // of the right: (0, 5) and (100, 5) for a 100 x 10 picture. The bone's world here is the
    // skeleton node's space, not the scene's.
    stuck.tail = bone.worldToLocal(toSpine.apply(engine::Vec2(0.0f, size.height * 0.5f)));
    stuck.head = bone.worldToLocal(toSpine.apply(engine::Vec2(size.width, size.height * 0.5f)));
    stuck.sprite = sprite;
    stuck.slot = slot;
    stuck.time = kStickArrowSeconds;
    // This reference keeps the pointer usable even if the skeleton drops its children; update or
    // clearStickArrows releases it.
    sprite->retain();
    _stickArrows.push_back(stuck);
}

void PlayerPhysics::update(float dt) {
    PhysicsComponent::update(dt);
    for (size_t i = 0; i < _stickArrows.size();) {
        StickArrow& stuck = _stickArrows[i];
        stuck.time -= dt;
        // A sprite whose skeleton let it go has no bone to follow any more.
        if (stuck.time < 0.0f || stuck.sprite->getParent() == nullptr) {
            stuck.sprite->removeFromParent();
            stuck.sprite->release();
            // Erasing comes last because stuck refers into the vector. The next arrow then slides
            // into index i, so the loop continues without advancing.
            _stickArrows.erase(_stickArrows.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const skeleton::Bone& bone = stuck.slot->getBone();
        const engine::Vec2 tail = bone.localToWorld(stuck.tail);
        const engine::Vec2 head = bone.localToWorld(stuck.head);
        // The midpoint is right because stickArrow anchored the sprite at its centre.
        stuck.sprite->setPosition((tail + head) * 0.5f);
        // Node rotation runs clockwise and atan2 counter-clockwise, hence the minus: tail (0, 0)
        // and head (10, 10) give -45. Both points are already in the sprite's parent space, so a
        // mirrored skeleton needs no special case here.
        stuck.sprite->setRotation(-engine::stableAtan2(head.y - tail.y, head.x - tail.x) * kRadiansToDegrees);
        ++i;
    }
}

void PlayerPhysics::clearStickArrows() {
    for (StickArrow& stuck : _stickArrows) {
        // The skeleton may already be gone (its children are let go first); then the sprite is free.
        if (stuck.sprite->getParent() != nullptr) {
            stuck.sprite->removeFromParent();
        }
        // Pairs with the retain in stickArrow and may destroy the sprite, so it follows the last
        // use of it.
        stuck.sprite->release();
    }
    _stickArrows.clear();
}
