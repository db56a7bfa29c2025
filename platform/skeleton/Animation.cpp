/*
 * Keeps event keys in time order and poses a skeleton from its bone, colour and attachment
 * timelines; applying fires no events.
 */
#include "platform/skeleton/Animation.h"

#include <cassert>

namespace skeleton {

void Animation::addEvent(Event event) {
    assert(event.data && "an event key needs its declaration");
    // Equal times are accepted and keep their insertion order; AnimationState::advance() stops at
    // the first key beyond its range.
    assert((_events.empty() || event.time >= _events.back().time) && "event keys out of time order");
    _events.push_back(std::move(event));
}

void Animation::apply(Skeleton& skeleton, float time) const {
    for (const BoneTimeline& timeline : _boneTimelines) timeline.apply(skeleton, time);
    for (const SlotColorTimeline& timeline : _colorTimelines) timeline.apply(skeleton, time);
    for (const SlotAttachmentTimeline& timeline : _attachmentTimelines) timeline.apply(skeleton, time);
}

}  // namespace skeleton
