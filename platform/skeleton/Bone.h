// One bone of a skeleton instance: its current pose relative to the parent, and the transform from
// its own space to the skeleton's space (the skeleton node's own space), rebuilt each frame.
#pragma once

#include "platform/engine/AffineTransform.h"
#include "platform/skeleton/BoneData.h"

namespace skeleton {

class Bone {
public:
    Bone(const BoneData& data, Bone* parent);

    const BoneData& getData() const { return *_data; }
    Bone* getParent() const { return _parent; }

    // Current pose relative to the parent: points, degrees clockwise, scale factors.
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    void setToSetupPose();
    // Needs the parent's transform up to date (bones are kept parents first).
    void updateWorldTransform();
    // Bone space to skeleton space.
    const engine::AffineTransform& getWorldTransform() const { return _world; }
    engine::Vec2 getWorldPosition() const { return {_world.tx, _world.ty}; }
    // Direction of the bone's x axis in skeleton space, degrees clockwise from +x.
    float getWorldRotation() const;
    engine::Vec2 localToWorld(const engine::Vec2& local) const { return _world.apply(local); }
    engine::Vec2 worldToLocal(const engine::Vec2& world) const { return _world.inverse().apply(world); }

private:
    const BoneData* _data;
    Bone* _parent;
    engine::AffineTransform _world;
};

}  // namespace skeleton
