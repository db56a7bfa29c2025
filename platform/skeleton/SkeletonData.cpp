/*
 * Answers name lookups over loaded skeleton data and adds up the memory it holds. The lookups
 * return the first match, with -1 or null for a miss; the loader relies on that miss to detect
 * duplicates and undefined references. The byte count follows ownership from the data object down
 * to the strings of single keys, so a new owning member has to be added to the walk by hand.
 */
#include "platform/skeleton/SkeletonData.h"

#include <map>

#include "platform/skeleton/BoundingBoxAttachment.h"
#include "platform/skeleton/PointAttachment.h"
#include "platform/skeleton/RegionAttachment.h"

namespace skeleton {

namespace {

// Heap bytes of a string: none while it fits in the string itself.
size_t heapBytes(const std::string& text) {
    // An empty string's capacity is the size of the inline buffer; anything larger lives on the
    // heap and needs one more byte for the terminator, so a heap capacity of 30 counts as 31.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

template <class T>
size_t bufferBytes(const std::vector<T>& items) {
    // Capacity, not size: spare room left by growth is allocated too.
    return items.capacity() * sizeof(T);
}

// A node of a std::map: three links and a colour ahead of the value.
template <class Value>
constexpr size_t mapNodeBytes() {
    // The colour is counted as a full pointer because alignment pads it: 32 bytes ahead of the
    // value with 8-byte pointers.
    return 4 * sizeof(void*) + sizeof(Value);
}

size_t attachmentBytes(const Attachment& attachment) {
    size_t bytes = heapBytes(attachment.getName()) + bufferBytes(attachment.getLocalVertices());
    // Attachments are separate heap objects, so the size of the concrete class is added, not that
    // of the base.
    switch (attachment.getKind()) {
        case Attachment::Kind::REGION:
            return bytes + sizeof(RegionAttachment);
        case Attachment::Kind::BOUNDING_BOX:
            return bytes + sizeof(BoundingBoxAttachment);
        case Attachment::Kind::POINT:
            return bytes + sizeof(PointAttachment);
    }
    return bytes + sizeof(Attachment);
}

size_t animationBytes(const Animation& animation) {
    size_t bytes = sizeof(Animation) + heapBytes(animation.getName());
    bytes += bufferBytes(animation.getBoneTimelines()) + bufferBytes(animation.getColorTimelines()) +
             bufferBytes(animation.getAttachmentTimelines()) + bufferBytes(animation.getEvents());
    // The timeline objects sit in the buffers counted above; what is left is the key buffer each
    // one owns.
    for (const BoneTimeline& timeline : animation.getBoneTimelines())
        bytes += bufferBytes(timeline.getKeys());
    for (const SlotColorTimeline& timeline : animation.getColorTimelines())
        bytes += bufferBytes(timeline.getKeys());
    for (const SlotAttachmentTimeline& timeline : animation.getAttachmentTimelines()) {
        bytes += bufferBytes(timeline.getKeys());
        for (const auto& key : timeline.getKeys()) bytes += heapBytes(key.attachment);
    }
    for (const Event& event : animation.getEvents()) bytes += heapBytes(event.stringValue);
    return bytes;
}

}  // namespace

size_t SkeletonData::footprintBytes() const {
    size_t bytes = sizeof(SkeletonData) + heapBytes(name);
    // For skins, events and animations these buffers hold just pointers; the objects behind them
    // are added below.
    bytes += bufferBytes(bones) + bufferBytes(slots) + bufferBytes(skins) + bufferBytes(events) +
             bufferBytes(animations);
    for (const BoneData& bone : bones) bytes += heapBytes(bone.name);
    for (const SlotData& slot : slots) bytes += heapBytes(slot.name) + heapBytes(slot.attachment);
    for (const auto& skin : skins) {
        bytes += sizeof(Skin) + heapBytes(skin->getName());
        using Entry = std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>>::value_type;
        for (const auto& entry : skin->getAttachments()) {
            bytes += mapNodeBytes<Entry>() + heapBytes(entry.first.second);
            if (entry.second) bytes += attachmentBytes(*entry.second);
        }
    }
    for (const auto& event : events)
        bytes += sizeof(EventData) + heapBytes(event->name) + heapBytes(event->stringValue);
    for (const auto& animation : animations) bytes += animationBytes(*animation);
    return bytes;
}

int SkeletonData::findBoneIndex(const std::string& boneName) const {
    for (const BoneData& bone : bones) {
        // While a file is being read the list holds just the earlier bones, so a miss can also
        // mean a later bone.
        if (bone.name == boneName) return bone.index;
    }
    return -1;
}

int SkeletonData::findSlotIndex(const std::string& slotName) const {
    for (const SlotData& slot : slots) {
        if (slot.name == slotName) return slot.index;
    }
    return -1;
}

const Skin* SkeletonData::findSkin(const std::string& skinName) const {
    for (const auto& skin : skins) {
        if (skin->getName() == skinName) return skin.get();
    }
    return nullptr;
}

const EventData* SkeletonData::findEvent(const std::string& eventName) const {
    for (const auto& event : events) {
        if (event->name == eventName) return event.get();
    }
    return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& animationName) const {
    for (const auto& animation : animations) {
        if (animation->getName() == animationName) return animation.get();
    }
    return nullptr;
}

}  // namespace skeleton
