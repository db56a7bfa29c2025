// A breakable wood log: a ground that arrows stick in, with a skeleton whose bounding slot adds a
// fixture, and a break that takes the stuck arrows and touching bodies with it.
#pragma once

#include <functional>
#include <memory>

#include "game/battle/object/PhysicsGround.h"
#include "game/meta/AnimationInfo.h"

namespace skeleton {
class SkeletonNode;
}

class PhysicsWoodLog : public PhysicsGround {
public:
    static PhysicsWoodLog* create();
    PhysicsWoodLog();
    ~PhysicsWoodLog() override;

    // The ground's initialisation, then no gravity, the "break" sound and the skeleton.
    void lazyInit() override;
    // Arrows stick in logs.
    bool allowStick() override;
    // Removes stuck arrows and touching bodies after the step, plays "break", then the node goes.
    void onBreak() override;
    // The "animation" skeleton playing "idle", and its first "bounding" slot as a further fixture.
    virtual void initAnimation();

    // Called with the owner node once the log has gone (set by its maker).
    std::function<void(engine::Node*)> breakCallback;

    skeleton::SkeletonNode* getAnimation() const { return animation; }
    bool isBroken() const { return broken; }

protected:
    // The node removes itself and breakCallback runs.
    void finishBreak();

    AnimationInfo animationInfo;                  // skeleton name and bounding-slot names
    skeleton::SkeletonNode* animation = nullptr;  // child of the owner, not owned
    bool broken = false;                          // a second break (two hits in one step) does nothing
    bool finished = false;                        // the node's removal is under way

private:
    // Expires with the component, so work queued on the world or the skeleton that outlives the log
    // does nothing.
    std::shared_ptr<char> _alive;
};
