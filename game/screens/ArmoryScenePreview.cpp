// The armory's preview: the battle's own archer in "aniCharacter", dressed the way the battle
// dresses him (the body armor is his skin; the bow, its cord, the hat and the arrow are slot
// attachments), wearing the saved equipment with the selected item in its place.
#include "game/app/SpineManager.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/meta/EquipmentManager.h"
#include "game/screens/ArmoryScene.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/UIComponent.h"

namespace {
constexpr const char* kTag = "ARMORY";
// The battle's archer (his rig and atlas) with only the idle he breathes in here.
constexpr const char* kPreviewSkeleton = "character";
}  // namespace

void ArmoryScene::buildPreview() {
    ui::UIObject* holder = find("aniCharacter");
    if (!holder) return;
    _preview = Singleton<SpineManager>::_singleton->newAnim(kPreviewSkeleton, 1.0f);
    if (!_preview) {
        LOG_WARN(kTag, "no archer skeleton \"%s\"; the armory shows no preview", kPreviewSkeleton);
        return;
    }
    // Standing on the holder's bottom edge, in its middle.
    _preview->setPosition(holder->getWidth() / 2.0f, 0.0f);
    holder->getDisplayNode()->addChild(_preview);
    dressPreview(std::string(), EquipmentType::NONE);
    if (!_preview->setAnimation(0, "idle", true))
        LOG_WARN(kTag, "the archer skeleton does not play \"idle\"");
}

void ArmoryScene::dressPreview(const std::string& id, EquipmentType kind) {
    if (!_preview) return;
    EquipmentManager* equipment = EquipmentManager::getInstance();
    std::string worn[kEquipmentTypeCount];
    for (int i = 0; i < kEquipmentTypeCount; ++i)
        worn[i] = equipment->getCurrentEquipItem(static_cast<EquipmentType>(i));
    if (isEquipmentType(kind) && !id.empty()) worn[static_cast<int>(kind)] = id;

    const std::string& armor = worn[static_cast<int>(EquipmentType::BODY_ARMOR)];
    _preview->setSkin(armor.empty() ? std::string(PlayerAnimation::kDefaultSkin) : armor);
    // A new skin starts from the setup pose's attachments; the wardrobe is laid over them again.
    _preview->setSlotsToSetupPose();
    // Each call leaves its slot as it was when the skeleton lacks the item.
    const std::string& bow = worn[static_cast<int>(EquipmentType::BOW)];
    if (!bow.empty()) {
        _preview->setAttachment("bow", bow);
        // The cord drawn for "bow_11" is "cord_11".
        if (bow.size() >= 3) _preview->setAttachment("cord", "cord" + bow.substr(3));
    }
    const std::string& hat = worn[static_cast<int>(EquipmentType::HEAD_ARMOR)];
    if (!hat.empty()) _preview->setAttachment("hat", hat);
    const std::string& arrow = worn[static_cast<int>(EquipmentType::ARROW)];
    if (!arrow.empty()) _preview->setAttachment("arrow", arrow);
}
