// The armory's preview: the battle's own archer in "aniCharacter", dressed the way the battle
// dresses him (the body armor is his skin; the bow, its cord, the hat and the arrow are slot
// attachments), wearing the saved equipment with the selected item in its place.
#include "game/app/SpineManager.h"
#include "game/screens/ArcherWardrobe.h"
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
    ArcherWardrobe::dress(_preview, id, kind);
}
