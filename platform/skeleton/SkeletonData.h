// Everything a skeleton file holds, shared by every skeleton instance made from it: bones (parents
// first), slots (in draw order), skins (the default skin first), events and animations; how many
// skeleton nodes draw from it now, and the bytes it takes.
#pragma once

#include <atomic>
#include <cstddef>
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

    // Skeleton nodes made over this data and not yet destroyed: a cache may free data nobody
    // draws from. Counted by the nodes themselves, from any thread.
    void addUser() const { _users.fetch_add(1, std::memory_order_relaxed); }
    void removeUser() const { _users.fetch_sub(1, std::memory_order_relaxed); }
    int getUserCount() const { return _users.load(std::memory_order_relaxed); }

    // Bytes of memory the data holds: its own object and every container, string, skin entry,
    // attachment, timeline and key it owns (heap blocks as asked for, without the allocator's
    // overhead).
    size_t footprintBytes() const;

private:
    mutable std::atomic<int> _users{0};
};

}  // namespace skeleton
