// One posable instance of skeleton data: bones with their current pose and transforms, slots with
// their colour and attachment, and the current skin. The data is shared and outlives the instance.
#pragma once

#include <string>
#include <vector>

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Slot.h"

namespace skeleton {

class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return *_data; }
    // Parents before children; the vectors never change size, so pointers into them stay valid.
    std::vector<Bone>& getBones() { return _bones; }
    std::vector<Slot>& getSlots() { return _slots; }
    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    // The named skin, or only the default skin for an empty name; false (nothing changes) for a
    // skin the data lacks. Every slot looks its attachment key up again in the new skin.
    bool setSkin(const std::string& name);
    const Skin* getSkin() const { return _skin; }
    // The attachment of that slot and key in the current skin, else in the default skin.
    const Attachment* getAttachment(int slotIndex, const std::string& key) const;
    // Shows the attachment of that key on the slot (an empty key shows nothing). False, with the
    // slot unchanged, for an unknown slot or a key no skin has.
    bool setAttachment(const std::string& slotName, const std::string& key);
    // The same by index, for timelines: a key the skins lack leaves the slot empty.
    void setAttachment(int slotIndex, const std::string& key);

    void setToSetupPose();
    void setBonesToSetupPose();
    // Colours and attachments back to the file's setup.
    void setSlotsToSetupPose();
    // Bone transforms from the current poses, parents first.
    void updateWorldTransform();

private:
    const SkeletonData* _data;
    const Skin* _skin = nullptr;  // null: the default skin only
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
};

}  // namespace skeleton
