// Where the ways out of a battle lead: through a loading layer to the next battle, the menu, the
// armory or the shop. The menu, armory and shop screens are not in the game yet, so those ways lead
// to the start screen until they are.
#pragma once

#include <functional>

namespace ScreenFlow {
// A loading layer of the battle's resources, then a new battle of the current stage; both the only
// layer.
void toBattle();
// A loading layer of the menu's resources, then the menu (for now the start screen).
void toMenu();
void toArmory();
// As toMenu, then the shop on its first tab; `done` runs once the screen is there.
void toShop(std::function<void()> done);
}  // namespace ScreenFlow
