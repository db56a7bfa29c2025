// Physics test helpers: a component that records every contact call it gets, and a fixture that owns
// a fresh battle world and the components made in it (released before the world goes).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "game/battle/component/PhysicsComponent.h"
#include "game/battle/physics/GamePhysicsWorld.h"

class RecordingComponent : public PhysicsComponent {
public:
    // Other bodies in the order the calls came.
    std::vector<b2Body*> begins;
    std::vector<b2Body*> ends;
    int preSolves = 0;
    int postSolves = 0;
    std::function<void(RecordingComponent&, b2Fixture* other, b2Contact*)> onBegin;

    void onBeginContact(b2Fixture* other, b2Contact* contact) override {
        begins.push_back(other->GetBody());
        if (onBegin) onBegin(*this, other, contact);
    }
    void onEndContact(b2Fixture* other, b2Contact*) override { ends.push_back(other->GetBody()); }
    void onPreSolve(b2Fixture*, b2Contact*, const b2Manifold*) override { ++preSolves; }
    void onPostSolve(b2Fixture*, b2Contact*, const b2ContactImpulse*) override { ++postSolves; }

    // How many begin calls named `body`.
    long beginsFrom(const b2Body* body) const { return std::count(begins.begin(), begins.end(), body); }
    long endsFrom(const b2Body* body) const { return std::count(ends.begin(), ends.end(), body); }
    void forget() {
        begins.clear();
        ends.clear();
        preSolves = postSolves = 0;
    }
};

struct RefReleaser {
    void operator()(engine::Ref* ref) const { ref->release(); }
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    // A component with a body of `type` at `position` (points) in the fixture's world.
    RecordingComponent* makeBody(b2BodyType type, const engine::Vec2& position, uint16_t category,
                                 uint16_t mask) {
        auto* component = new RecordingComponent();
        _components.emplace_back(component);
        component->setCategoryBits(category);
        component->setMaskBits(mask);
        component->initComponent();
        component->getBody()->SetType(type);
        component->setBodyTransform(position, 0.0f);
        return component;
    }

    int bodyCount() const { return world->getB2World()->GetBodyCount(); }

    std::unique_ptr<GamePhysicsWorld> world = std::make_unique<GamePhysicsWorld>();

private:
    // Declared after the world, so they go first and destroy their bodies in a living world.
    std::vector<std::unique_ptr<RecordingComponent, RefReleaser>> _components;
};
