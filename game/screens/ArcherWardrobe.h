// Dresses an archer skeleton of the battle's rig (the armory's preview, the menu's walking archer)
// in the player's saved equipment, the way the battle dresses him.
#pragma once

#include <string>

#include "game/meta/EquipmentType.h"

namespace skeleton {
class SkeletonNode;
}

namespace ArcherWardrobe {
// The saved equipment on `archer`, with `id` in place of the saved item of `kind` (none when `kind`
// is not an equipment kind or `id` is empty). The body armor is his skin; the bow, its cord, the hat
// and the arrow are slot attachments. Nothing happens without an archer.
void dress(skeleton::SkeletonNode* archer, const std::string& id = std::string(),
           EquipmentType kind = EquipmentType::NONE);
}  // namespace ArcherWardrobe
