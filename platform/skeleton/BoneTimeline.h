// Keys of one property of one bone over time. Rotation and translation keys are offsets from the
// bone's setup pose, scale keys are factors of it, so a rig can be re-proportioned without
// re-keying its animations.
#pragma once

#include <vector>

#include "platform/skeleton/KeyCurve.h"

namespace skeleton {

class Skeleton;

class BoneTimeline {
public:
    enum class Property { ROTATE, TRANSLATE, SCALE };

    struct Key {
        float time = 0.0f;  // seconds
        // ROTATE: x is the turn in degrees clockwise (y unused); TRANSLATE: points; SCALE: factors.
        float x = 0.0f;
        float y = 0.0f;
        KeyCurve curve;  // towards the next key
    };

    BoneTimeline(int bone, Property property) : _bone(bone), _property(property) {}

    int getBone() const { return _bone; }
    Property getProperty() const { return _property; }
    // Keys must come in time order (equal times allowed: a jump).
    void addKey(const Key& key);
    const std::vector<Key>& getKeys() const { return _keys; }

    // The keyed value at `time` (seconds): the first key's before it, the last key's after it.
    void sample(float time, float& x, float& y) const;
    // Writes the value at `time` over the bone's pose.
    void apply(Skeleton& skeleton, float time) const;

private:
    int _bone;
    Property _property;
    std::vector<Key> _keys;
};

}  // namespace skeleton
