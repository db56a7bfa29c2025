#include "platform/skeleton/SlotAttachmentTimeline.h"

#include <algorithm>
#include <cassert>

#include "platform/skeleton/Skeleton.h"

namespace skeleton {

void SlotAttachmentTimeline::addKey(Key key) {
    assert((_keys.empty() || key.time >= _keys.back().time) && "attachment keys out of time order");
    _keys.push_back(std::move(key));
}

const SlotAttachmentTimeline::Key* SlotAttachmentTimeline::keyAt(float time) const {
    auto after = std::upper_bound(_keys.begin(), _keys.end(), time,
                                  [](float t, const Key& key) { return t < key.time; });
    return after == _keys.begin() ? nullptr : &*(after - 1);
}

void SlotAttachmentTimeline::apply(Skeleton& skeleton, float time) const {
    const Key* key = keyAt(time);
    if (!key) return;
    Slot& slot = skeleton.getSlots()[static_cast<size_t>(_slot)];
    // Most frames keep the attachment: compare keys before looking anything up. A key the skins
    // lack leaves the slot empty under that key, so it is not searched for again every frame.
    if (slot.getAttachmentKey() == key->attachment) return;
    skeleton.setAttachment(_slot, key->attachment);
}

}  // namespace skeleton
