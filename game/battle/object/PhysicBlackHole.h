// A black hole: two sensor circles; projectiles inside the pull circle are pulled to the centre
// each frame, those that reach the swallow circle disappear.
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "game/battle/component/PhysicsComponent.h"

namespace skeleton {
class SkeletonNode;
}
class ConfigComponent;
class SoundComponent;

class PhysicBlackHole : public PhysicsComponent {
public:
    static PhysicBlackHole* create();
    PhysicBlackHole();
    ~PhysicBlackHole() override;

    // Static body with the pull and swallow circles at the configured centre; looping sound.
    void lazyInit() override;
    // Pulls every attracted body towards the centre: F = force / distance (metres), centre-bound.
    void update(float dt) override;
    // Projectiles entering the swallow circle go; entering the pull circle start being pulled.
    void onBeginContact(b2Fixture* other, b2Contact* contact) override;
    // Projectiles leaving (or destroyed) stop being pulled.
    void onEndContact(b2Fixture* other, b2Contact* contact) override;
    // The "black_hole" skeleton playing "animation" in a loop.
    virtual void initAnim();

    float getMassRadius() const { return massRadius; }  // points
    float getCoreRadius() const { return coreRadius; }  // points
    float getForce() const { return force; }
    const std::vector<b2Body*>& getAttracted() const { return attracted; }

protected:
    ConfigComponent* config = nullptr;            // not owned
    SoundComponent* sound = nullptr;              // not owned
    skeleton::SkeletonNode* animation = nullptr;  // child of the owner, not owned
    std::vector<b2Body*> attracted;               // bodies in the pull circle; one may appear more than once
    float massRadius = 0.0f;                      // points, the pull circle
    float coreRadius = 0.0f;                      // points, the swallow circle
    float force = 0.0f;                           // pull strength: newtons at one metre
    b2World* world = nullptr;                     // the Box2D world of the body
    b2Fixture* coreFixture = nullptr;

private:
    // Removes every occurrence of the body from `attracted`.
    void forget(b2Body* body);

    // Scratch lists of update(), kept so a frame allocates nothing once warm.
    std::vector<b2Body*> touching;
    std::vector<b2Body*> pulled;
};
