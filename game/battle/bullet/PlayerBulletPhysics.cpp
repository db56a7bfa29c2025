#include "game/battle/bullet/PlayerBulletPhysics.h"

#include <cmath>

#include "game/app/SoundUtils.h"
#include "game/battle/bullet/ArrowPool.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/object/PhysicsGround.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerPhysics.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Device.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/MotionStreak.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/StableMath.h"

namespace {

constexpr float kMetresPerPoint = GamePhysicsWorld::kMetresPerPoint;
constexpr float kPointsPerMetre = GamePhysicsWorld::kPointsPerMetre;
constexpr float kVibrateSeconds = 0.1f;

// The arrow's rotation as an angle from the horizontal, 0 to 90 degrees, whichever way it flew.
float foldHitAngle(float rotation) {
    // remainder gives -180 to 180, so a rotation of 350 becomes -10 and then 10, while 200 becomes
    // -160, 160 and finally 20.
    float angle = std::fabs(std::remainder(rotation, 360.0f));
    return angle > 90.0f ? 180.0f - angle : angle;
}

}  // namespace

PlayerBulletPhysics* PlayerBulletPhysics::create() {
    return engine::createInitialised(new PlayerBulletPhysics());
}

PlayerBulletPhysics::PlayerBulletPhysics() {
    _categoryBits = CollisionCategory::kPlayerArrow;
    _maskBits = CollisionCategory::kPlayerArrowMask;
    // Room for the effects of the shooter's hit, so an arrow reused for another shot copies its hit
    // without allocating.
    _hit.effects.reserve(HitInfo::kEffectsRoom);
}

PlayerBulletPhysics::~PlayerBulletPhysics() {
    forgetWeldTarget();
    if (_tail != nullptr) {
        _tail->release();
    }
}

void PlayerBulletPhysics::retire() {
    removeTail();
    forgetWeldTarget();
    destroyBody();
    restartLazyInit();
    // As a new arrow has them; what the shooter sets before each flight is set again then.
    _launchVelocity = engine::Vec2();
    _launchPosition = engine::Vec2();
    _range = engine::Rect();
    _halfSize = engine::Vec2();
    _currentVelocity = engine::Vec2();
    _stopped = false;
    _shieldPassable = false;
    _welded = false;
    _allowStick = true;
    _gravityOverride = -1.0f;
    _radius = 0.0f;
}

// Takes effect if called before lazyInit, which builds the fixture from these points. A scaleY of
// -1 mirrors the shape, (4, 3) becoming (4, -3); zero or a positive value leaves the points as
// given.
void PlayerBulletPhysics::setPolygon(const std::vector<engine::Vec2>& points, int scaleY) {
    _shape = points;
    if (scaleY < 0) {
        for (engine::Vec2& point : _shape) {
            point.y *= static_cast<float>(scaleY);
        }
    }
}

void PlayerBulletPhysics::lazyInit() {
    PhysicsComponent::lazyInit();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // World space in points, two screens high: an arrow may rise above the top and fall back, but
    // is dropped past a side or the bottom.
    _range = engine::Rect(0.0f, 0.0f, visible.width, 2.0f * visible.height);
    engine::Node* owner = getOwner();
    if (_body == nullptr || owner == nullptr) {
        return;
    }
    _body->SetType(b2_dynamicBody);
    // Continuous collision also against other moving bodies, which a fast arrow could otherwise
    // jump over between two steps.
    _body->SetBullet(true);
    if (_gravityOverride >= 0.0f) {
        _body->SetGravityScale(_gravityOverride);
    }
    addBulletFixture();
    _body->ResetMassData();
    updatePhysicsTransform();
    _body->SetLinearVelocity(
        b2Vec2(_launchVelocity.x * kMetresPerPoint, _launchVelocity.y * kMetresPerPoint));
    _launchPosition = owner->getPosition();
    addTail();
}

// Uses the polygon when one is set and valid, else the circle. Both can be locals because
// CreateFixture clones the shape.
void PlayerBulletPhysics::addBulletFixture() {
    b2CircleShape circle;
    b2PolygonShape polygon;
    const b2Shape* shape = &circle;
    if (!_shape.empty()) {
        b2Vec2 metres[b2_maxPolygonVertices];
        const int count = static_cast<int>(_shape.size());
        for (int i = 0; i < count && i < b2_maxPolygonVertices; ++i) {
            metres[i].Set(_shape[static_cast<size_t>(i)].x * kMetresPerPoint,
                          _shape[static_cast<size_t>(i)].y * kMetresPerPoint);
        }
        if (PlayerPhysics::makePolygon(metres, count, polygon)) {
            shape = &polygon;
        } else {
            LOG_WARN("ARROW", "arrow \"%s\": %d shape points make no polygon; a circle of radius %g instead",
                     _imageName.c_str(), count, _radius);
        }
    }
    circle.m_p.SetZero();
    circle.m_radius = _radius * kMetresPerPoint;
    b2FixtureDef def;
    def.shape = shape;
    def.density = 1.0f;
    // Box2D by default mixes friction as the root of the product, so zero here removes it against
    // any surface; restitution takes the larger value, so the other side's bounce still counts.
    def.friction = 0.0f;
    def.restitution = 0.0f;
    def.filter.categoryBits = _categoryBits;
    def.filter.maskBits = _maskBits;
    def.filter.groupIndex = 0;
    _body->CreateFixture(&def);
}

void PlayerBulletPhysics::update(float dt) {
    PhysicsComponent::update(dt);
    engine::Node* owner = getOwner();
    if (_stopped || _body == nullptr || owner == nullptr) {
        return;
    }
    const b2Vec2 velocity = _body->GetLinearVelocity();
    _currentVelocity = engine::Vec2(velocity.x * kPointsPerMetre, velocity.y * kPointsPerMetre);
    if (_weldTo != nullptr) {
        weld();
        if (_stopped) {
            return;
        }
    } else if (!_welded) {
        if (velocity.LengthSquared() > 0.0f) {
            _body->SetTransform(_body->GetPosition(), engine::stableAtan2(velocity.y, velocity.x));
        }
    } else if (_body->GetJointList() == nullptr) {
        // The log it was welded into is gone, and Box2D took the joint with it.
        _stopped = true;
        removeTail();
        removeNodeLater(0.0f);
        return;
    }
    updateNodeTransform();
    if (checkBulletOutOfRange()) {
        removeTail();
        _stopped = true;
        // Kept alive to the end of the frame: this very update runs inside the node.
        owner->retain();
        owner->removeFromParent();
        owner->autorelease();
        return;
    }
    if (_tail != nullptr) {
        _tail->setPosition(owner->getNodeToParentTransform().apply(engine::Vec2(-_halfSize.x, 0.0f)));
    }
}

// Runs from update because Box2D refuses to create a joint during its step. Either the joint is
// made and the removal is timed, or the target is gone and the arrow finishes at once.
void PlayerBulletPhysics::weld() {
    b2Body* other = _weldTo;
    PhysicsComponent* target = _weldToComponent;
    // The component is kept alive by this arrow, but its node may have let it go: then its body
    // is on its way out and nothing should be welded to it.
    const bool alive = target != nullptr && target->getOwner() != nullptr && target->getBody() == other &&
                       _world != nullptr && _world->getB2World() != nullptr;
    if (alive) {
        b2WeldJointDef def;
        // Initialize takes the bodies' present poses, so the arrow stays at the depth and angle it
        // has now.
        def.Initialize(other, _body, _body->GetPosition());
        def.collideConnected = false;
        _world->getB2World()->CreateJoint(&def);
    }
    forgetWeldTarget();
    if (!alive) {
        // What it struck went away before the weld: the arrow has nothing to stay in.
        finish();
        return;
    }
    // _stopped stays false, so update keeps copying the body to the node and the arrow rides along
    // if the log moves.
    _welded = true;
    removeNodeLater(kWeldSeconds);
}

void PlayerBulletPhysics::forgetWeldTarget() {
    _weldTo = nullptr;
    if (_weldToComponent != nullptr) {
        _weldToComponent->release();
        _weldToComponent = nullptr;
    }
}

bool PlayerBulletPhysics::isAtLaunchPosition() const {
    const engine::Node* owner = getOwner();
    return owner != nullptr && owner->getPosition().distance(_launchPosition) <= kLaunchTolerance;
}

bool PlayerBulletPhysics::checkBulletOutOfRange() {
    engine::Node* owner = getOwner();
    if (owner == nullptr) {
        return false;
    }
    engine::Vec2 position = owner->getPosition();
    if (engine::Node* parent = owner->getParent()) {
        position = parent->convertToWorldSpace(position);
    }
    return !_range.containsPoint(position);
}

bool PlayerBulletPhysics::allowStick() {
    return _allowStick;
}

void PlayerBulletPhysics::addTail() {
    engine::Node* owner = getOwner();
    if (_tailImage.empty() || owner == nullptr || owner->getParent() == nullptr || _tail != nullptr) {
        return;
    }
    _tail = _world != nullptr ? _world->getArrowPool().takeTrail(_tailImage, kTailFade, kTailMinSegment,
                                                                 kTailStroke, engine::Color3B::WHITE)
                              : engine::MotionStreak::create(kTailFade, kTailMinSegment, kTailStroke,
                                                             engine::Color3B::WHITE, _tailImage + ".png");
    if (_tail == nullptr) {
        return;
    }
    _tail->retain();
    const engine::Size& size = owner->getContentSize();
    _halfSize = engine::Vec2(size.width * 0.5f, size.height * 0.5f);
    _tail->setPosition(owner->getNodeToParentTransform().apply(engine::Vec2(-_halfSize.x, 0.0f)));
    owner->getParent()->addChild(_tail, -1);
}

void PlayerBulletPhysics::removeTail() {
    if (_tail == nullptr) {
        return;
    }
    _tail->removeFromParent();
    _tail->release();
    _tail = nullptr;
}

void PlayerBulletPhysics::onOwnerExit() {
    PhysicsComponent::onOwnerExit();
    // The arrow left the scene: its trail goes too, through an action, because the parent may be
    // in the middle of letting its children go.
    if (_tail != nullptr) {
        _tail->runAction(engine::RemoveSelf::create());
        _tail->release();
        _tail = nullptr;
    }
}

void PlayerBulletPhysics::onBeginContact(b2Fixture* other, b2Contact*) {
    // An arrow lodged in a log is spent: what walks into it takes no hit, and it is not welded again.
    if (_stopped || _welded) {
        return;
    }
    removeTail();
    engine::Node* owner = getOwner();
    const uint16_t category = other->GetFilterData().categoryBits;
    b2Body* otherBody = other->GetBody();
    if ((category & (CollisionCategory::kPlayerBody | CollisionCategory::kEnemyBody)) != 0) {
        _stopped = true;
        // The arrow's own copy takes the angle: it strikes once, and no copy is made.
        _hit.hitAngle = owner != nullptr ? foldHitAngle(owner->getRotation()) : 0.0f;
        if (auto* target = dynamic_cast<PlayerPhysics*>(PhysicsComponent::fromBody(otherBody))) {
            target->hit(other, _hit);
        }
        if ((category & CollisionCategory::kPlayerBody) != 0 && SoundUtils::isVibrateOn()) {
            engine::Device::vibrate(kVibrateSeconds);
        }
    } else if ((category & CollisionCategory::kGround) != 0) {
        auto* ground = dynamic_cast<PhysicsGround*>(PhysicsComponent::fromBody(otherBody));
        if (allowStick() && ground != nullptr && ground->allowStick()) {
            forgetWeldTarget();
            _weldTo = otherBody;
            _weldToComponent = ground;
            ground->retain();
        } else {
            _stopped = true;
        }
    } else if ((category & CollisionCategory::kBlockShield) != 0) {
        // Born inside a shield (its shooter's) the arrow slides out; met from outside it stops.
        if (!isAtLaunchPosition()) {
            _stopped = true;
        } else {
            _shieldPassable = false;
        }
    } else if ((category & CollisionCategory::kBoss09Bullet) != 0) {
        _stopped = true;
    }
    if (_weldTo == nullptr && !_stopped) {
        return;
    }
    halt();
    if (_stopped) {
        finish();
    }
}

void PlayerBulletPhysics::onEndContact(b2Fixture* other, b2Contact*) {
    if ((other->GetFilterData().categoryBits & CollisionCategory::kBlockShield) != 0) {
        _shieldPassable = true;
    }
}

void PlayerBulletPhysics::onPreSolve(b2Fixture* other, b2Contact* contact, const b2Manifold*) {
    if ((other->GetFilterData().categoryBits & CollisionCategory::kBlockShield) != 0) {
        // Box2D enables a touching contact again in every step, so this is repeated here. False
        // turns off the collision response and lets the arrow through.
        contact->SetEnabled(_shieldPassable);
    }
}

void PlayerBulletPhysics::halt() {
    if (_body == nullptr) {
        return;
    }
    _body->SetLinearVelocity(b2Vec2_zero);
    if (_world == nullptr) {
        return;
    }
    // Box2D forbids changing fixtures inside the step: the refilter (which rebuilds the arrow's
    // contacts) runs right after it. The component is kept alive until then, and let go even when
    // the world drops its queue unrun.
    engine::RefPtr<PlayerBulletPhysics> keep(this);
    _world->addAction([keep]() {
        if (b2Body* body = keep->getBody()) {
            for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr;
                 fixture = fixture->GetNext()) {
                fixture->Refilter();
            }
        }
    });
}

void PlayerBulletPhysics::finish() {
    _stopped = true;
    removeTail();
    removeNodeLater(0.0f);
}

// Even with no delay the node goes through an action, so a contact callback does not remove it in
// the middle of the physics step.
void PlayerBulletPhysics::removeNodeLater(float delay) {
    engine::Node* owner = getOwner();
    if (owner == nullptr) {
        return;
    }
    if (delay > 0.0f) {
        owner->runAction(
            engine::Sequence::create(engine::DelayTime::create(delay), engine::RemoveSelf::create()));
    } else {
        owner->runAction(engine::RemoveSelf::create());
    }
}
