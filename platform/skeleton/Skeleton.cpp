/*
 * Builds live bones and slots from shared skeleton data, poses them and resolves attachment keys
 * to attachments. A key is looked up in the current skin first and in the default skin second, and
 * a change of skin repeats that lookup for every slot. Changed bone poses reach the world
 * transforms only when updateWorldTransform() runs, so call it after posing.
 */
#include "platform/skeleton/Skeleton.h"

#include <cassert>

namespace skeleton {

Skeleton::Skeleton(const SkeletonData& data) : _data(&data) {
    // Child bones point at their parents inside this vector, so it must not reallocate while it
    // fills.
    _bones.reserve(data.bones.size());
    for (const BoneData& bone : data.bones) {
        assert(bone.parent < bone.index && "bones must come after their parents");
        _bones.emplace_back(bone, bone.parent >= 0 ? &_bones[static_cast<size_t>(bone.parent)] : nullptr);
    }
    _slots.reserve(data.slots.size());
    for (const SlotData& slot : data.slots) _slots.emplace_back(slot, _bones[static_cast<size_t>(slot.bone)]);
    setSlotsToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    const int index = _data->findBoneIndex(name);
    return index < 0 ? nullptr : &_bones[static_cast<size_t>(index)];
}

Slot* Skeleton::findSlot(const std::string& name) {
    const int index = _data->findSlotIndex(name);
    return index < 0 ? nullptr : &_slots[static_cast<size_t>(index)];
}

bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = nullptr;
    if (!name.empty()) {
        skin = _data->findSkin(name);
        if (!skin) return false;
    }
    // The default skin is stored as null, which keeps getAttachment() from searching it twice.
    _skin = skin == _data->getDefaultSkin() ? nullptr : skin;
    for (size_t i = 0; i < _slots.size(); ++i) {
        const std::string& key = _slots[i].getAttachmentKey();
        // The key is handed over even when no skin has it and the attachment is null.
        _slots[i].setAttachment(key.empty() ? nullptr : getAttachment(static_cast<int>(i), key), key);
    }
    return true;
}

const Attachment* Skeleton::getAttachment(int slotIndex, const std::string& key) const {
    if (_skin) {
        if (const Attachment* found = _skin->find(slotIndex, key)) return found;
    }
    const Skin* fallback = _data->getDefaultSkin();
    return fallback ? fallback->find(slotIndex, key) : nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& key) {
    const int index = _data->findSlotIndex(slotName);
    if (index < 0) return false;
    if (key.empty()) {
        _slots[static_cast<size_t>(index)].setAttachment(nullptr, key);
        return true;
    }
    const Attachment* attachment = getAttachment(index, key);
    if (!attachment) return false;
    _slots[static_cast<size_t>(index)].setAttachment(attachment, key);
    return true;
}

void Skeleton::setAttachment(int slotIndex, const std::string& key) {
    _slots[static_cast<size_t>(slotIndex)].setAttachment(
        key.empty() ? nullptr : getAttachment(slotIndex, key), key);
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : _bones) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        const SlotData& data = slot.getData();
        slot.color = data.color;
        // This looks the key up through the current skin, so a reset keeps the skin that was set.
        setAttachment(static_cast<int>(i), data.attachment);
    }
}

void Skeleton::updateWorldTransform() {
    for (Bone& bone : _bones) bone.updateWorldTransform();
}

}  // namespace skeleton
