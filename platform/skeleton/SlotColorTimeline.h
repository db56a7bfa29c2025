// Keys of one slot's colour (red, green, blue, alpha) over time: flashes, fades, tints.
#pragma once

#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/skeleton/KeyCurve.h"

namespace skeleton {

class Skeleton;

class SlotColorTimeline {
public:
    struct Key {
        float time = 0.0f;  // seconds
        engine::Color4B color = engine::Color4B::WHITE;
        KeyCurve curve;  // towards the next key
    };

    explicit SlotColorTimeline(int slot) : _slot(slot) {}

    int getSlot() const { return _slot; }
    // Keys must come in time order.
    void addKey(const Key& key);
    const std::vector<Key>& getKeys() const { return _keys; }

    engine::Color4B sample(float time) const;
    void apply(Skeleton& skeleton, float time) const;

private:
    int _slot;
    std::vector<Key> _keys;
};

}  // namespace skeleton
