/*
 * Samples the keys of one bone property at a given time and writes the result over the bone. The
 * value is combined with the setup pose and not with the current one, so applying the same time
 * twice gives the same pose. Keys have to arrive in time order because the lookup is a binary
 * search.
 */
#include "platform/skeleton/BoneTimeline.h"

#include <cassert>

#include "platform/skeleton/KeySearch.h"
#include "platform/skeleton/Skeleton.h"

namespace skeleton {

void BoneTimeline::addKey(const Key& key) {
    assert((_keys.empty() || key.time >= _keys.back().time) && "bone keys out of time order");
    _keys.push_back(key);
}

void BoneTimeline::sample(float time, float& x, float& y) const {
    if (_keys.empty()) {
        x = _property == Property::SCALE ? 1.0f : 0.0f;
        y = x;
        return;
    }
    float share = 0.0f;
    const size_t i = findKeySegment(_keys, time, share);
    const Key& from = _keys[i];
    // A zero share also covers the last key, where _keys[i + 1] would be past the end.
    if (share == 0.0f) {
        x = from.x;
        y = from.y;
        return;
    }
    const Key& to = _keys[i + 1];
    x = from.x + (to.x - from.x) * share;
    y = from.y + (to.y - from.y) * share;
}

void BoneTimeline::apply(Skeleton& skeleton, float time) const {
    if (_keys.empty()) return;
    float x = 0.0f, y = 0.0f;
    sample(time, x, y);
    Bone& bone = skeleton.getBones()[static_cast<size_t>(_bone)];
    const BoneData& setup = bone.getData();
    switch (_property) {
        case Property::ROTATE:
            bone.rotation = setup.rotation + x;
            break;
        case Property::TRANSLATE:
            bone.x = setup.x + x;
            bone.y = setup.y + y;
            break;
        case Property::SCALE:
            // A setup scale of 2 and a key of 1.5 give 3.
            bone.scaleX = setup.scaleX * x;
            bone.scaleY = setup.scaleY * y;
            break;
    }
}

}  // namespace skeleton
