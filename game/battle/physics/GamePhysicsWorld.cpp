#include "game/battle/physics/GamePhysicsWorld.h"

#include <algorithm>
#include <utility>

#include "game/battle/bullet/ArrowPool.h"
#include "game/battle/component/PhysicsComponent.h"

namespace {

GamePhysicsWorld* s_defaultWorld = nullptr;

// A battle step meets a few dozen bodies at most; reserving keeps the contact path allocation-free.
constexpr size_t kBodiesSeenReserve = 64;
constexpr size_t kQueueReserve = 16;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 1;

}  // namespace

GamePhysicsWorld::GamePhysicsWorld() : _arrowPool(std::make_unique<ArrowPool>()) {
    _bodiesSeen.reserve(kBodiesSeenReserve);
    _actions.reserve(kQueueReserve);
    _lazyUpdates.reserve(kQueueReserve);
    _components.reserve(kBodiesSeenReserve);
    s_defaultWorld = this;
    // Called here by name: a derived class's version does not exist yet during construction.
    GamePhysicsWorld::initPhysics();
}

GamePhysicsWorld::~GamePhysicsWorld() {
    if (s_defaultWorld == this) {
        s_defaultWorld = nullptr;
    }
    // The spare arrows go while the world is whole; arrows still flying forget the pool.
    _arrowPool.reset();
    // Moved out first: each component detaches itself while it is told.
    std::vector<PhysicsComponent*> components = std::move(_components);
    _components.clear();
    for (PhysicsComponent* component : components) {
        component->setPhysicsWorld(nullptr);
    }
    // The queues go without running: what they would touch dies with the world.
    _actions.clear();
    _lazyUpdates.clear();
    _world.reset();
}

GamePhysicsWorld* GamePhysicsWorld::getPhysicsWorldDefault() {
    return s_defaultWorld;
}

void GamePhysicsWorld::initPhysics() {
    if (_world != nullptr) {
        // The old bodies die with the old world: their components stay here but forget them, and
        // queued work that would reach those bodies goes unrun, as when the whole world goes.
        _actions.clear();
        _lazyUpdates.clear();
        // Iterates over a copy, because leaving the world and taking it again detaches and
        // attaches each component, which changes _components during the loop.
        const std::vector<PhysicsComponent*> components = _components;
        for (PhysicsComponent* component : components) {
            component->setPhysicsWorld(nullptr);
            component->setPhysicsWorld(this);
        }
    }
    _world.reset();
    _world = std::make_unique<b2World>(b2Vec2(0.0f, kGravityY));
    _world->SetAllowSleeping(false);
    _world->SetContinuousPhysics(true);
    _world->SetContactListener(this);
}

void GamePhysicsWorld::update(float dt) {
    // kMaxStep is the single-precision 1/60 (0.016666668), so a frame of exactly 1/60 is one step.
    while (dt > kMaxStep) {
        // Each slice is a full update with its own contact window and action queue, so what the
        // first slice queued is done before the second steps. A frame of 0.04 s runs as 0.0167,
        // 0.0167 and a last step of about 0.0067.
        update(kMaxStep);
        dt -= kMaxStep;
    }
    _bodiesSeen.clear();
    if (_world != nullptr) {
        _blocked = true;
        _world->Step(dt, kVelocityIterations, kPositionIterations);
        _blocked = false;
    }
    runQueue(_actions);
}

void GamePhysicsWorld::runQueue(std::vector<Action>& queue) {
    // Indices, not iterators, and each action moved out before it runs: an action may queue more
    // actions, which grows (and may reallocate) the vector under the running callable.
    for (size_t i = 0; i < queue.size(); ++i) {
        Action action = std::move(queue[i]);
        // Calling an empty std::function throws std::bad_function_call, so an empty entry is
        // skipped.
        if (action) {
            action();
        }
    }
    queue.clear();
}

b2Body* GamePhysicsWorld::CreateBody(const b2BodyDef* def) {
    return _world != nullptr ? _world->CreateBody(def) : nullptr;
}

void GamePhysicsWorld::DestroyBody(b2Body* body) {
    if (body == nullptr || _world == nullptr) {
        return;
    }
    // The body stays alive until the queue runs, so later contacts of the same step can still read
    // it. Callers hand over each body once.
    if (_blocked) {
        addAction([this, body] { _world->DestroyBody(body); });
        return;
    }
    _world->DestroyBody(body);
}

void GamePhysicsWorld::RayCast(b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2) {
    if (_world != nullptr) {
        _world->RayCast(callback, p1, p2);
    }
}

void GamePhysicsWorld::QueryAABB(b2QueryCallback* callback, const b2AABB& box) {
    if (_world != nullptr) {
        _world->QueryAABB(callback, box);
    }
}

void GamePhysicsWorld::addAction(Action action) {
    _actions.push_back(std::move(action));
}

void GamePhysicsWorld::addLazyUpdate(Action action) {
    _lazyUpdates.push_back(std::move(action));
}

void GamePhysicsWorld::attachComponent(PhysicsComponent* component) {
    if (component != nullptr) {
        _components.push_back(component);
    }
}

void GamePhysicsWorld::detachComponent(PhysicsComponent* component) {
    // A component that is not in the list is ignored, so detaching a second time changes nothing.
    auto it = std::find(_components.begin(), _components.end(), component);
    if (it != _components.end()) {
        *it = _components.back();
        _components.pop_back();
    }
}

bool GamePhysicsWorld::isBlocked() {
    return _blocked;
}

void GamePhysicsWorld::BeginContact(b2Contact* contact) {
    // Has to precede both handlers: it may clear the components' lists of reported bodies, and
    // doing that afterwards would forget the contact just reported.
    beginUpdate(contact);
    beginContactHandler(contact->GetFixtureA(), contact->GetFixtureB(), contact);
    beginContactHandler(contact->GetFixtureB(), contact->GetFixtureA(), contact);
    finishedSolve();
}

// Box2D also reports the end of a touching contact when one of its bodies is destroyed, so this
// can run outside a step.
void GamePhysicsWorld::EndContact(b2Contact* contact) {
    beginUpdate(contact);
    endContactHandler(contact->GetFixtureA(), contact->GetFixtureB(), contact);
    endContactHandler(contact->GetFixtureB(), contact->GetFixtureA(), contact);
    finishedSolve();
}

// Solve events pass through no once-per-step filter, so no beginUpdate() is needed here. Unlike
// begin and end contacts, they reach a component even when the other body has none.
void GamePhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (PhysicsComponent* component = PhysicsComponent::fromBody(a->GetBody())) {
        component->handlerPreSolve(b, contact, oldManifold);
    }
    if (PhysicsComponent* component = PhysicsComponent::fromBody(b->GetBody())) {
        component->handlerPreSolve(a, contact, oldManifold);
    }
    finishedSolve();
}

void GamePhysicsWorld::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (PhysicsComponent* component = PhysicsComponent::fromBody(a->GetBody())) {
        component->handlerPostSolve(b, contact, impulse);
    }
    if (PhysicsComponent* component = PhysicsComponent::fromBody(b->GetBody())) {
        component->handlerPostSolve(a, contact, impulse);
    }
    finishedSolve();
}

void GamePhysicsWorld::beginContactHandler(b2Fixture* own, b2Fixture* other, b2Contact* contact) {
    PhysicsComponent* component = PhysicsComponent::fromBody(own->GetBody());
    // Both bodies need a component; contact with a bare body is dropped.
    if (component != nullptr && PhysicsComponent::fromBody(other->GetBody()) != nullptr) {
        component->handlerBeginContact(other, contact);
    }
}

void GamePhysicsWorld::endContactHandler(b2Fixture* own, b2Fixture* other, b2Contact* contact) {
    PhysicsComponent* component = PhysicsComponent::fromBody(own->GetBody());
    if (component != nullptr && PhysicsComponent::fromBody(other->GetBody()) != nullptr) {
        component->handlerEndContact(other, contact);
    }
}

void GamePhysicsWorld::beginUpdate(b2Contact* contact) {
    beginUpdate(contact->GetFixtureA()->GetBody());
    beginUpdate(contact->GetFixtureB()->GetBody());
}

void GamePhysicsWorld::beginUpdate(b2Body* body) {
    if (std::find(_bodiesSeen.begin(), _bodiesSeen.end(), body) != _bodiesSeen.end()) {
        return;
    }
    if (PhysicsComponent* component = PhysicsComponent::fromBody(body)) {
        component->handlerBeginUpdate();
    }
    // Recorded even without a component. A body that meets three others in one step has its window
    // opened at the first contact and left alone at the next two, so its reports add up across the
    // step.
    _bodiesSeen.push_back(body);
}

void GamePhysicsWorld::finishedSolve() {
    runQueue(_lazyUpdates);
}
