// Everything a skeleton file holds, shared by every skeleton instance made from it: bones (parents
// first), slots (in draw order), skins (the default skin first), events and animations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/BoneData.h"
#include "platform/skeleton/EventData.h"
#include "platform/skeleton/Skin.h"
#include "platform/skeleton/SlotData.h"

namespace skeleton {

class SkeletonData {
public:
    SkeletonData() = default;
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    // Filled by the loader; read by everyone else.
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;  // skins[0] is the default skin
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;

    // Lookups by name (linear: made at set-up, not per frame). -1 / null when absent.
    int findBoneIndex(const std::string& boneName) const;
    int findSlotIndex(const std::string& slotName) const;
    const Skin* findSkin(const std::string& skinName) const;
    const Skin* getDefaultSkin() const { return skins.empty() ? nullptr : skins.front().get(); }
    const EventData* findEvent(const std::string& eventName) const;
    const Animation* findAnimation(const std::string& animationName) const;
};

}  // namespace skeleton
