// The battle's Box2D world: fixed settings, frames cut into steps of at most 1/60 s, contacts turned
// into calls on the bodies' physics components, body destruction deferred while stepping, and the
// pool of the world's arrows.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "platform/engine/SmallFunction.h"

class ArrowPool;
class PhysicsComponent;

class GamePhysicsWorld : public b2ContactListener {
public:
    // Work queued after a step or a contact; its captures are kept inside (no allocation).
    static constexpr std::size_t kActionCapacity = 48;
    using Action = engine::SmallFunction<void(), kActionCapacity>;

    // Points per metre of the world.
    static constexpr float kPointsPerMetre = 32.0f;
    static constexpr float kMetresPerPoint = 0.03125f;
    // The longest step (seconds); a longer frame becomes several steps.
    static constexpr float kMaxStep = 1.0f / 60.0f;
    // Gravity of the battle, metres per second squared.
    static constexpr float kGravityY = -50.0f;

    // Becomes the default world.
    GamePhysicsWorld();
    // Tells every component that took this world (with a body or without) it has no world, then
    // deletes the world and all bodies; queued actions are dropped without running.
    ~GamePhysicsWorld() override;
    GamePhysicsWorld(const GamePhysicsWorld&) = delete;
    GamePhysicsWorld& operator=(const GamePhysicsWorld&) = delete;

    // The most recently constructed world still alive, or null. Components take it at construction.
    static GamePhysicsWorld* getPhysicsWorldDefault();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    // One frame of simulation, `dt` in seconds: steps of at most 1/60 s, each followed by the
    // action queue.
    virtual void update(float dt);
    virtual b2Body* CreateBody(const b2BodyDef* def);
    // Now, or right after the step when called while the world is stepping.
    virtual void DestroyBody(b2Body* body);
    // Forwarded to the Box2D world (metres).
    virtual void RayCast(b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2);
    virtual void QueryAABB(b2QueryCallback* callback, const b2AABB& box);
    // Runs after the current (or next) step; actions queued by an action run in the same pass.
    virtual void addAction(Action action);
    // Runs after the current contact callback, still inside the step.
    virtual void addLazyUpdate(Action action);
    // True only while Box2D steps (bodies may not be created or destroyed then).
    virtual bool isBlocked();
    virtual void beginContactHandler(b2Fixture* own, b2Fixture* other, b2Contact* contact);
    virtual void endContactHandler(b2Fixture* own, b2Fixture* other, b2Contact* contact);
    // (Re)creates the Box2D world with the battle's settings. Remaking it deletes every body: the
    // components keep this world without a body (initBody() makes a new one), and the queues are
    // dropped unrun.
    virtual void initPhysics();
    virtual void beginUpdate(b2Contact* contact);
    virtual void beginUpdate(b2Body* body);
    // Runs the lazy-update queue.
    virtual void finishedSolve();

    // A component that works in this world, told (setPhysicsWorld(nullptr)) when the world goes.
    // PhysicsComponent attaches itself when it takes a world and detaches when it leaves or dies.
    void attachComponent(PhysicsComponent* component);
    void detachComponent(PhysicsComponent* component);

    // The Box2D world itself (metres), for joints and tests.
    b2World* getB2World() const { return _world.get(); }
    // The arrows of this world kept for reuse (gone with the world).
    ArrowPool& getArrowPool() { return *_arrowPool; }

private:
    static void runQueue(std::vector<Action>& queue);

    // Bodies already met this step (a set; a handful per step, searched linearly).
    std::vector<b2Body*> _bodiesSeen;
    std::vector<Action> _actions;
    std::vector<Action> _lazyUpdates;
    std::unique_ptr<b2World> _world;
    std::unique_ptr<ArrowPool> _arrowPool;
    // Every component holding a pointer to this world; a body-less one cannot be found through
    // the bodies. Unordered: detaching swaps the last one in.
    std::vector<PhysicsComponent*> _components;
    bool _blocked = false;
};
