// The temporary block shield around a character: a kinematic circle that follows its parent,
// absorbs "hp" contacts and goes after "time" seconds, whichever comes first.
#pragma once

#include <box2d/box2d.h>

#include "game/battle/component/PhysicsComponent.h"
#include "platform/engine/Geometry.h"

namespace skeleton {
class SkeletonNode;
}
class ConfigComponent;

class PhysicBlockShiled : public PhysicsComponent {
public:
    static PhysicBlockShiled* create();
    PhysicBlockShiled();
    ~PhysicBlockShiled() override;

    // Skeleton, circle body ("radius"), timeout ("time"), "hp" and "offset".
    void lazyInit() override;
    // The body stands at the parent's position + offset.
    void update(float dt) override;
    // Every contact uses up one hp; the last one removes the shield through an action.
    void onBeginContact(b2Fixture* other, b2Contact* contact) override;
    // The "character_shield" skeleton playing "effect_shield" in a loop.
    virtual void initAnimation();

    int getHp() const { return hp; }
    const engine::Vec2& getOffset() const { return offset; }  // points

    // The tag of the timeout action on the owner node.
    static constexpr int kTimeoutTag = 2;

protected:
    engine::Vec2 offset;                          // points from the parent's position
    ConfigComponent* config = nullptr;            // not owned
    skeleton::SkeletonNode* animation = nullptr;  // child of the owner, not owned
    int hp = 0;                                   // contacts left; 0 absorbs without end

private:
    // Body := parent's position + offset (points), angle 0.
    void placeOnParent();
};
