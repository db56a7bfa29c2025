// A named animation: bone and slot timelines, event keys and a duration. Applying it at a time
// writes the pose over the skeleton; the animation itself holds no play state.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/skeleton/BoneTimeline.h"
#include "platform/skeleton/Event.h"
#include "platform/skeleton/SlotAttachmentTimeline.h"
#include "platform/skeleton/SlotColorTimeline.h"

namespace skeleton {

class Skeleton;

class Animation {
public:
    Animation(std::string name, float duration) : _name(std::move(name)), _duration(duration) {}

    const std::string& getName() const { return _name; }
    // Seconds; a looping entry starts over after this long.
    float getDuration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }

    std::vector<BoneTimeline>& getBoneTimelines() { return _boneTimelines; }
    const std::vector<BoneTimeline>& getBoneTimelines() const { return _boneTimelines; }
    std::vector<SlotColorTimeline>& getColorTimelines() { return _colorTimelines; }
    const std::vector<SlotColorTimeline>& getColorTimelines() const { return _colorTimelines; }
    std::vector<SlotAttachmentTimeline>& getAttachmentTimelines() { return _attachmentTimelines; }
    const std::vector<SlotAttachmentTimeline>& getAttachmentTimelines() const { return _attachmentTimelines; }
    // Event keys in time order.
    void addEvent(Event event);
    const std::vector<Event>& getEvents() const { return _events; }

    // Poses the skeleton at `time` seconds into the animation (0..duration). Bones and slots
    // without a timeline here keep what they had.
    void apply(Skeleton& skeleton, float time) const;

private:
    std::string _name;
    float _duration;
    std::vector<BoneTimeline> _boneTimelines;
    std::vector<SlotColorTimeline> _colorTimelines;
    std::vector<SlotAttachmentTimeline> _attachmentTimelines;
    std::vector<Event> _events;
};

}  // namespace skeleton
