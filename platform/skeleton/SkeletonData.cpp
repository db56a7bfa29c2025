/*
 * Finds bones, slots, skins, events and animations by comparing names in list order, so the first
 * match wins. The loader also calls some of these on half-filled lists, to catch repeated names
 * and references to things not read yet.
 */
#include "platform/skeleton/SkeletonData.h"

namespace skeleton {

int SkeletonData::findBoneIndex(const std::string& boneName) const {
    for (const BoneData& bone : bones) {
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
        // The skin is held by a unique_ptr, so this pointer stays good when the list grows.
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
