#include "game/screens/ArcherWardrobe.h"

#include "game/battle/player/PlayerAnimation.h"
#include "game/meta/EquipmentManager.h"
#include "platform/skeleton/SkeletonNode.h"

namespace ArcherWardrobe {

void dress(skeleton::SkeletonNode* archer, const std::string& id, EquipmentType kind) {
    if (!archer) return;
    EquipmentManager* equipment = EquipmentManager::getInstance();
    std::string worn[kEquipmentTypeCount];
    for (int i = 0; i < kEquipmentTypeCount; ++i)
        worn[i] = equipment->getCurrentEquipItem(static_cast<EquipmentType>(i));
    if (isEquipmentType(kind) && !id.empty()) worn[static_cast<int>(kind)] = id;

    const std::string& armor = worn[static_cast<int>(EquipmentType::BODY_ARMOR)];
    archer->setSkin(armor.empty() ? std::string(PlayerAnimation::kDefaultSkin) : armor);
    // A new skin starts from the setup pose's attachments; the wardrobe is laid over them again.
    archer->setSlotsToSetupPose();
    // Each call leaves its slot as it was when the skeleton lacks the item.
    const std::string& bow = worn[static_cast<int>(EquipmentType::BOW)];
    if (!bow.empty()) {
        archer->setAttachment("bow", bow);
        // The cord drawn for "bow_11" is "cord_11".
        if (bow.size() >= 3) archer->setAttachment("cord", "cord" + bow.substr(3));
    }
    const std::string& hat = worn[static_cast<int>(EquipmentType::HEAD_ARMOR)];
    if (!hat.empty()) archer->setAttachment("hat", hat);
    const std::string& arrow = worn[static_cast<int>(EquipmentType::ARROW)];
    if (!arrow.empty()) archer->setAttachment("arrow", arrow);
}

}  // namespace ArcherWardrobe
