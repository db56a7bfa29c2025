/*
 * Gives a game object one Box2D body, converting between points and degrees on the caller's side
 * and metres and radians on Box2D's. The component registers with a world on construction, gets
 * its body at lazy initialisation, and gives back both when it is destroyed. Before the body
 * exists, or after the world has gone, calls that need it do nothing or return a zero, null, empty
 * or false answer, except the gravity scale, which reads -1. Filter bits are remembered without a
 * body and given to every fixture made later. Changes to bodies, fixtures and transforms must stay
 * outside the world's step, since Box2D is locked during its contact callbacks.
 */
#include "game/battle/component/PhysicsComponent.h"

#include "game/battle/physics/ConvexOutline.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace {

constexpr float kToMetres = GamePhysicsWorld::kMetresPerPoint;
constexpr float kToPoints = GamePhysicsWorld::kPointsPerMetre;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

b2Vec2 toMetres(const engine::Vec2& p) {
    return {p.x * kToMetres, p.y * kToMetres};
}

engine::Vec2 toPoints(const b2Vec2& p) {
    return {p.x * kToPoints, p.y * kToPoints};
}

// Whether Box2D can build a convex polygon from these points (metres): 3 to 8 of them, and at least
// three far enough apart (Box2D welds closer ones) that are not in a line. Box2D answers anything
// else with a silent 2 x 2 m box, a hit box far from the one the content meant.
bool isBuildablePolygon(const b2Vec2* p, int n) {
    if (p == nullptr || n < 3 || n > b2_maxPolygonVertices) {
        return false;
    }
    // Half the slop is the distance below which Box2D merges corners, so a pair this close counts
    // as a single corner here too.
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            b2Vec2 e1 = p[j] - p[i];
            if (e1.LengthSquared() <= weld * weld) continue;
            for (int k = j + 1; k < n; ++k) {
                b2Vec2 e2 = p[k] - p[i];
                if (e2.LengthSquared() <= weld * weld || (p[k] - p[j]).LengthSquared() <= weld * weld)
                    continue;
                // The cross product is twice the triangle's area, and its sign depends on winding,
                // hence the absolute value: clockwise and counter-clockwise outlines are both
                // accepted.
                if (b2Abs(b2Cross(e1, e2)) > b2_linearSlop * b2_linearSlop) return true;
            }
        }
    }
    return false;
}

}  // namespace

PhysicsComponent* PhysicsComponent::create() {
    return engine::createInitialised(new PhysicsComponent());
}

// There may be no default world; the component then stays without a body until setPhysicsWorld()
// supplies a world and initBody() runs.
PhysicsComponent::PhysicsComponent() : _world(GamePhysicsWorld::getPhysicsWorldDefault()) {
    if (_world != nullptr) _world->attachComponent(this);
}

// The body goes first, while the world pointer is still there to destroy it with; detaching then
// keeps the world from calling a deleted component.
PhysicsComponent::~PhysicsComponent() {
    destroyBody();
    if (_world != nullptr) _world->detachComponent(this);
}

void PhysicsComponent::lazyInit() {
    initBody();
}

// Moving to another world leaves the component without a body, and its fixtures are not carried
// over: the caller runs initBody() and adds the shapes again.
void PhysicsComponent::setPhysicsWorld(GamePhysicsWorld* world) {
    if (world == _world) {
        return;
    }
    if (world == nullptr) {
        // The world is going away and takes its bodies with it; keeping the pointer would let every
        // later call touch freed memory.
        _body = nullptr;
    } else {
        // A body belongs to the world that made it; the new world gets a body at the next initBody.
        destroyBody();
    }
    // The world tells the components it knows when it goes, with or without a body.
    if (_world != nullptr) _world->detachComponent(this);
    // The pointer changes only after the cleanup above, because destroyBody() and the detaching
    // both have to reach the old world.
    _world = world;
    if (_world != nullptr) _world->attachComponent(this);
}

// The new body is static, at the origin and without fixtures. Box2D ignores velocities, forces and
// impulses on a static body, so a component that should move has to change the type first.
void PhysicsComponent::initBody() {
    if (_world == nullptr) {
        return;
    }
    // A second body would keep this component as user data after the component has gone.
    destroyBody();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.SetZero();
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    def.bullet = false;
    def.fixedRotation = false;
    def.gravityScale = 1.0f;
    // The body carries a plain pointer back to this component, which is why destroyBody() has to
    // clear it before the component goes.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = _world->CreateBody(&def);
}

void PhysicsComponent::destroyBody() {
    if (_body == nullptr) {
        return;
    }
    // Cleared before the destruction, so that end-of-contact callbacks fired while the body is
    // being destroyed cannot lead back to this component.
    _body->GetUserData().pointer = 0;
    if (_world != nullptr) {
        _world->DestroyBody(_body);
    }
    _body = nullptr;
}

b2Body* PhysicsComponent::getBody() {
    return _body;
}

GamePhysicsWorld* PhysicsComponent::getWorld() {
    return _world;
}

void PhysicsComponent::onBeginContact(b2Fixture*, b2Contact*) {}
void PhysicsComponent::onEndContact(b2Fixture*, b2Contact*) {}
void PhysicsComponent::onPreSolve(b2Fixture*, b2Contact*, const b2Manifold*) {}
void PhysicsComponent::onPostSolve(b2Fixture*, b2Contact*, const b2ContactImpulse*) {}

// The point of application is ignored: the force acts on the centre of mass and so never spins the
// body, unlike applyImpulse(), where an off-centre point does.
void PhysicsComponent::applyForce(const engine::Vec2& force, const engine::Vec2&) {
    if (_body != nullptr) _body->ApplyForceToCenter(toMetres(force), true);
}

void PhysicsComponent::applyImpulse(const engine::Vec2& impulse, const engine::Vec2& point) {
    if (_body != nullptr) _body->ApplyLinearImpulse(toMetres(impulse), toMetres(point), true);
}

void PhysicsComponent::applyTorque(float torque) {
    if (_body != nullptr) _body->ApplyTorque(torque, true);
}

void PhysicsComponent::setVelocity(const engine::Vec2& velocity) {
    if (_body != nullptr) _body->SetLinearVelocity(toMetres(velocity));
}

void PhysicsComponent::setAngularVelocity(float radiansPerSecond) {
    if (_body != nullptr) _body->SetAngularVelocity(radiansPerSecond);
}

engine::Vec2 PhysicsComponent::getVelocity() {
    return _body != nullptr ? toPoints(_body->GetLinearVelocity()) : engine::Vec2();
}

engine::Vec2 PhysicsComponent::getPosition() {
    return _body != nullptr ? toPoints(_body->GetPosition()) : engine::Vec2();
}

// This is Box2D's own angle, counter-clockwise positive, without the sign change made for nodes. A
// body at +90 here belongs to a node rotated by -90.
float PhysicsComponent::getRotation() {
    return _body != nullptr ? _body->GetAngle() * kRadiansToDegrees : 0.0f;
}

// Degrees are in the same sense as getRotation(), so a node's rotation has to be negated before it
// is passed in.
void PhysicsComponent::setBodyTransform(const engine::Vec2& position, float degrees) {
    if (_body != nullptr) _body->SetTransform(toMetres(position), degrees * kDegreesToRadians);
}

void PhysicsComponent::removeAllShape() {
    if (_body == nullptr) {
        return;
    }
    for (b2Fixture* fixture = _body->GetFixtureList(); fixture != nullptr;) {
        // The successor is read first because DestroyFixture() frees the fixture together with its
        // link to the next one.
        b2Fixture* next = fixture->GetNext();
        _body->DestroyFixture(fixture);
        fixture = next;
    }
}

void PhysicsComponent::updatePhysicsTransform() {
    engine::Node* owner = getOwner();
    if (_body != nullptr && owner != nullptr) {
        _body->SetTransform(toMetres(owner->getPosition()), -owner->getRotation() * kDegreesToRadians);
    }
}

void PhysicsComponent::updateNodeTransform() {
    engine::Node* owner = getOwner();
    if (_body != nullptr && owner != nullptr) {
        owner->setPosition(toPoints(_body->GetPosition()));
        owner->setRotation(-_body->GetAngle() * kRadiansToDegrees);
    }
}

void PhysicsComponent::setActive(bool active) {
    // Box2D asserts that the world is unlocked even when nothing would change; comparing first
    // makes a repeated call harmless during a step.
    if (_body != nullptr && _body->IsEnabled() != active) _body->SetEnabled(active);
}

bool PhysicsComponent::isActive() {
    return _body != nullptr && _body->IsEnabled();
}

void PhysicsComponent::setCategoryBits(uint16_t bits) {
    // Stored even without a body, because addFixture() reads it for each later shape.
    _categoryBits = bits;
    if (_body == nullptr) return;
    for (b2Fixture* fixture = _body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        // Working on a copy of the present filter keeps the mask and group as they are;
        // SetFilterData() then has Box2D reconsider the fixture's existing contacts.
        b2Filter filter = fixture->GetFilterData();
        filter.categoryBits = bits;
        fixture->SetFilterData(filter);
    }
}

void PhysicsComponent::setMaskBits(uint16_t bits) {
    _maskBits = bits;
    if (_body == nullptr) return;
    for (b2Fixture* fixture = _body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        b2Filter filter = fixture->GetFilterData();
        filter.maskBits = bits;
        fixture->SetFilterData(filter);
    }
}

// Applies only to the fixtures present now. It is not remembered, so shapes added afterwards start
// solid.
void PhysicsComponent::setBodySensor(bool sensor) {
    if (_body == nullptr) return;
    for (b2Fixture* fixture = _body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        fixture->SetSensor(sensor);
    }
}

// Every shape helper ends here, having checked that the body exists. Box2D clones the shape, so
// callers may pass a local one. Zero density means that a fixture adds no mass, and zero friction
// and restitution that it adds neither grip nor bounce of its own.
b2Fixture* PhysicsComponent::addFixture(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.0f;
    def.restitution = 0.0f;
    def.density = 0.0f;
    def.isSensor = false;
    def.filter.categoryBits = _categoryBits;
    def.filter.maskBits = _maskBits;
    def.filter.groupIndex = 0;
    return _body->CreateFixture(&def);
}

b2Fixture* PhysicsComponent::addBoxShape(float width, float height, const engine::Vec2& offset) {
    if (_body == nullptr) return nullptr;
    b2PolygonShape box;
    // SetAsBox() takes half extents, so a width of 40 points is passed as 20 points in metres.
    box.SetAsBox(width * 0.5f * kToMetres, height * 0.5f * kToMetres, toMetres(offset), 0.0f);
    return addFixture(box);
}

b2Fixture* PhysicsComponent::addPolygonShape(const std::vector<engine::Vec2>& points) {
    if (_body == nullptr) return nullptr;
    b2Vec2 metres[b2_maxPolygonVertices];
    // The size is checked before copying because the array has a fixed length; too few points are
    // left to the overload below.
    if (points.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
        LOG_WARN("PHYSICS", "polygon of %zu points skipped (at most %d)", points.size(),
                 b2_maxPolygonVertices);
        return nullptr;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        metres[i] = toMetres(points[i]);
    }
    return addPolygonShape(metres, static_cast<int>(points.size()));
}

b2Fixture* PhysicsComponent::addPolygonShape(const b2Vec2* metres, int count) {
    if (_body == nullptr) return nullptr;
    if (!isBuildablePolygon(metres, count)) {
        LOG_WARN("PHYSICS", "polygon of %d points skipped (needs 3 to %d points with an area)", count,
                 b2_maxPolygonVertices);
        return nullptr;
    }
    b2PolygonShape polygon;
    // The check above proves only that some three corners span an area; building the outline can
    // still fail, and then no fixture is made.
    if (!setConvexOutline(polygon, metres, count)) {
        LOG_WARN("PHYSICS", "polygon of %d points skipped (its corners enclose no area)", count);
        return nullptr;
    }
    return addFixture(polygon);
}

b2Fixture* PhysicsComponent::addCircleShape(float radius, const engine::Vec2& offset) {
    if (_body == nullptr) return nullptr;
    b2CircleShape circle;
    circle.m_radius = radius * kToMetres;
    circle.m_p = toMetres(offset);
    return addFixture(circle);
}

std::vector<b2Fixture*> PhysicsComponent::addCapsuleShape(float width, float height,
                                                          const engine::Vec2& centre) {
    std::vector<b2Fixture*> fixtures;
    if (_body == nullptr) return fixtures;
    const float r = width * 0.5f;
    // The distance from the centre to each cap's centre. Width 40 and height 100 give r = 20 and d
    // = 30: circles 30 above and below, joined by a box 39 wide and 60 high. With equal sides d is
    // 0 and one circle is enough.
    const float d = height * 0.5f - r;
    fixtures.push_back(addCircleShape(r, {centre.x, centre.y + d}));
    if (width < height) {
        fixtures.push_back(addCircleShape(r, {centre.x, centre.y - d}));
        fixtures.push_back(addBoxShape(width - 1.0f, height - width, centre));
    }
    return fixtures;
}

std::vector<b2Fixture*> PhysicsComponent::addSemiCapsuleShape(float width, float height,
                                                              const engine::Vec2& base) {
    std::vector<b2Fixture*> fixtures;
    if (_body == nullptr) return fixtures;
    const float r = width * 0.5f;
    // Round at the top and flat at the base point. Width 40 and height 100 put the circle 80 above
    // the base, and the box fills 0 to 80 with its centre at 40.
    fixtures.push_back(addCircleShape(r, {base.x, base.y + height - r}));
    if (width < height) {
        fixtures.push_back(addBoxShape(width, height - r, {base.x, base.y + (height - r) * 0.5f}));
    }
    return fixtures;
}

void PhysicsComponent::removeShape(b2Fixture* fixture) {
    // Box2D may only destroy a fixture through its own body, so another body's fixture is ignored.
    // The pointer must still be alive, as it is read for this test.
    if (_body != nullptr && fixture != nullptr && fixture->GetBody() == _body) {
        _body->DestroyFixture(fixture);
    }
}

bool PhysicsComponent::checkOwnerInScreen() {
    engine::Node* owner = getOwner();
    if (owner == nullptr) return false;
    const engine::Size& content = owner->getContentSize();
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    engine::Rect own(0.0f, 0.0f, content.width, content.height);
    // The screen is brought into the node's space rather than the node into the screen's, so the
    // node's own rectangle is simply its content size from the origin.
    engine::Rect screenInOwn =
        owner->getWorldToNodeTransform().applyToRect(engine::Rect(0.0f, 0.0f, screen.width, screen.height));
    return own.intersectsRect(screenInOwn);
}

b2Fixture* PhysicsComponent::getContactMe(b2Contact* contact) {
    if (_body == nullptr || contact == nullptr) return nullptr;
    if (contact->GetFixtureA()->GetBody() == _body) return contact->GetFixtureA();
    if (contact->GetFixtureB()->GetBody() == _body) return contact->GetFixtureB();
    return nullptr;
}

b2Fixture* PhysicsComponent::getContactOther(b2Contact* contact) {
    if (_body == nullptr || contact == nullptr) return nullptr;
    if (contact->GetFixtureA()->GetBody() == _body) return contact->GetFixtureB();
    if (contact->GetFixtureB()->GetBody() == _body) return contact->GetFixtureA();
    return nullptr;
}

// The result is a unit normal pointing from this body towards the other one, whichever side of the
// contact this body is on. It has a meaning only for a contact with manifold points.
b2Vec2 PhysicsComponent::getContactManifoldVector(b2Contact* contact) {
    if (_body == nullptr || contact == nullptr) return b2Vec2_zero;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Box2D's normal points from fixture A to fixture B.
    return contact->GetFixtureB()->GetBody() == _body ? -manifold.normal : manifold.normal;
}

b2Fixture* PhysicsComponent::rayCastObject(const engine::Vec2& from, const engine::Vec2& to, uint16_t mask) {
    _rayCast.categoryMask = mask;
    // Reset before the early return, so that a refused ray or one that hits nothing cannot report
    // the previous call's fixture.
    _rayCast.result = nullptr;
    // A ray of no length has no direction: Box2D's tree refuses it.
    if (_world == nullptr || from == to) return nullptr;
    _world->RayCast(&_rayCast, toMetres(from), toMetres(to));
    return _rayCast.result;
}

void PhysicsComponent::setGravityScale(float scale) {
    if (_body != nullptr) _body->SetGravityScale(scale);
}

float PhysicsComponent::getGravityScale() {
    // -1 stands for no body, since 0 is an ordinary scale meaning weightless.
    return _body != nullptr ? _body->GetGravityScale() : -1.0f;
}
