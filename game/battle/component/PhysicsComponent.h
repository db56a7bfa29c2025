// The physics-bearing component: owns one Box2D body in the battle world (user data = this), turns
// points into metres and node transforms into body transforms, and receives the body's contacts.
#pragma once

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "game/battle/component/BaseComponent.h"
#include "game/battle/physics/PhysicsHandler.h"
#include "game/battle/physics/RayCastObject.h"
#include "platform/engine/Geometry.h"

class GamePhysicsWorld;

class PhysicsComponent : public BaseComponent, public PhysicsHandler {
public:
    static constexpr const char* kName = "PhysicsComponent";

    static PhysicsComponent* create();
    // The component a body belongs to (its user data), or null for a body without one. Read it
    // afresh on every use: a handler may destroy its body in the middle of a contact callback.
    static PhysicsComponent* fromBody(b2Body* body) {
        return body != nullptr ? reinterpret_cast<PhysicsComponent*>(body->GetUserData().pointer) : nullptr;
    }
    // Takes the default world (GamePhysicsWorld::getPhysicsWorldDefault()).
    PhysicsComponent();
    // Destroys the body through the world.
    ~PhysicsComponent() override;

    // initBody().
    void lazyInit() override;

    // Null (the world is going away) forgets the body, which dies with the world; another world
    // destroys the body in the old one first.
    virtual void setPhysicsWorld(GamePhysicsWorld* world);
    // A static body at the origin with this component as user data; nothing without a world.
    virtual void initBody();
    // Clears the user data, asks the world to destroy the body (deferred while it steps), forgets it.
    virtual void destroyBody();
    virtual b2Body* getBody();
    virtual GamePhysicsWorld* getWorld();

    // Empty here; subclasses override what they need.
    void onBeginContact(b2Fixture* other, b2Contact* contact) override;
    void onEndContact(b2Fixture* other, b2Contact* contact) override;
    void onPreSolve(b2Fixture* other, b2Contact* contact, const b2Manifold* oldManifold) override;
    void onPostSolve(b2Fixture* other, b2Contact* contact, const b2ContactImpulse* impulse) override;

    // Force in points (mass x points / s^2) at the body's centre; `point` is not used.
    virtual void applyForce(const engine::Vec2& force, const engine::Vec2& point);
    // Linear impulse in points at a world point in points.
    virtual void applyImpulse(const engine::Vec2& impulse, const engine::Vec2& point);
    // Torque in Box2D units.
    virtual void applyTorque(float torque);
    // Linear velocity, points per second.
    virtual void setVelocity(const engine::Vec2& velocity);
    // Radians per second, counter-clockwise.
    virtual void setAngularVelocity(float radiansPerSecond);
    // Points per second; zero without a body.
    virtual engine::Vec2 getVelocity();
    // Body position in points; zero without a body.
    virtual engine::Vec2 getPosition();
    // Body angle in degrees, counter-clockwise like the body (not negated); 0 without a body.
    virtual float getRotation();
    // Position in points, angle in degrees counter-clockwise (not negated).
    virtual void setBodyTransform(const engine::Vec2& position, float degrees);
    virtual void removeAllShape();
    // Body := owner node (points -> metres, degrees clockwise -> radians counter-clockwise).
    virtual void updatePhysicsTransform();
    // Owner node := body.
    virtual void updateNodeTransform();
    virtual void setActive(bool active);
    // False without a body.
    virtual bool isActive();
    // Stores the bits and rewrites that half of every existing fixture's filter.
    virtual void setCategoryBits(uint16_t bits);
    virtual void setMaskBits(uint16_t bits);
    virtual void setBodySensor(bool sensor);

    // Shapes (sizes and offsets in points); null / empty without a body. Friction, restitution and
    // density 0, this component's category and mask bits.
    b2Fixture* addBoxShape(float width, float height, const engine::Vec2& offset = engine::Vec2());
    // A convex polygon, points in points / already in metres.
    b2Fixture* addPolygonShape(const std::vector<engine::Vec2>& points);
    b2Fixture* addPolygonShape(const b2Vec2* metres, int count);
    b2Fixture* addCircleShape(float radius, const engine::Vec2& offset = engine::Vec2());
    // [top circle, bottom circle, box] centred at `centre`; only the circle when width >= height.
    std::vector<b2Fixture*> addCapsuleShape(float width, float height, const engine::Vec2& centre);
    // [circle, box] standing on `base`; only the circle when width >= height.
    std::vector<b2Fixture*> addSemiCapsuleShape(float width, float height, const engine::Vec2& base);
    void removeShape(b2Fixture* fixture);

    // Whether the owner's content rectangle intersects the visible screen.
    bool checkOwnerInScreen();
    // The contact's fixture on this body / on the other side.
    b2Fixture* getContactMe(b2Contact* contact);
    b2Fixture* getContactOther(b2Contact* contact);
    // The contact normal pointing from this body towards the other (unit vector).
    b2Vec2 getContactManifoldVector(b2Contact* contact);
    // The first fixture on the ray from -> to (points) whose category shares a bit with `mask`, or
    // null (also without a world).
    b2Fixture* rayCastObject(const engine::Vec2& from, const engine::Vec2& to, uint16_t mask);
    void setGravityScale(float scale);
    // -1 without a body.
    float getGravityScale();

    uint16_t getCategoryBits() const { return _categoryBits; }
    uint16_t getMaskBits() const { return _maskBits; }

protected:
    GamePhysicsWorld* _world = nullptr;
    b2Body* _body = nullptr;
    // The filter given to every fixture this component creates; subclasses set both.
    uint16_t _categoryBits = 0;
    uint16_t _maskBits = 0;
    RayCastObject _rayCast;

private:
    b2Fixture* addFixture(const b2Shape& shape);
};
