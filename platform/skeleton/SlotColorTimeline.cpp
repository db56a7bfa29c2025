/*
 * Blends a slot's colour between the two keys around a time, channel by channel, and writes it to
 * the skeleton's slot.
 */
#include "platform/skeleton/SlotColorTimeline.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/skeleton/KeySearch.h"
#include "platform/skeleton/Skeleton.h"

namespace skeleton {

namespace {

// Rounds to nearest and clamps, so a share above 1 cannot wrap: 200 to 250 at 1.2 gives 260,
// stored as 255.
uint8_t mix(uint8_t from, uint8_t to, float share) {
    const float value =
        static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * share;
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

void SlotColorTimeline::addKey(const Key& key) {
    assert((_keys.empty() || key.time >= _keys.back().time) && "colour keys out of time order");
    _keys.push_back(key);
}

engine::Color4B SlotColorTimeline::sample(float time) const {
    if (_keys.empty()) return engine::Color4B::WHITE;
    float share = 0.0f;
    const size_t i = findKeySegment(_keys, time, share);
    const engine::Color4B from = _keys[i].color;
    // Returns before reading the next key, which does not exist when the segment is the last key.
    if (share == 0.0f) return from;
    const engine::Color4B to = _keys[i + 1].color;
    return {mix(from.r, to.r, share), mix(from.g, to.g, share), mix(from.b, to.b, share),
            mix(from.a, to.a, share)};
}

void SlotColorTimeline::apply(Skeleton& skeleton, float time) const {
    if (_keys.empty()) return;
    skeleton.getSlots()[static_cast<size_t>(_slot)].color = sample(time);
}

}  // namespace skeleton
