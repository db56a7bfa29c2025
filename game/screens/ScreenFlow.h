// Where the ways between screens lead: through a loading layer to the next battle, the menu, the
// armory or the shop, each then the only layer.
#pragma once

#include <functional>

namespace ScreenFlow {
// A loading layer of the battle's resources, then a new battle of the current stage.
void toBattle();
// A loading layer of the menu's resources, then the main menu.
void toMenu();
// A loading layer of the menu's resources, then the armory.
void toArmory();
// A loading layer of the menu's resources, then the shop on its first tab; `done` runs once the shop
// is there.
void toShop(std::function<void()> done);
}  // namespace ScreenFlow
