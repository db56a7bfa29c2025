// Where the ways between screens lead: through a loading layer to the next battle, the menu, the
// armory or the shop. The menu and armory screens are not in the game yet, so those ways lead to the
// start screen until they are; the shop's exit leads to the menu.
#pragma once

#include <functional>

namespace ScreenFlow {
// A loading layer of the battle's resources, then a new battle of the current stage; both the only
// layer.
void toBattle();
// A loading layer of the menu's resources, then the menu (for now the start screen).
void toMenu();
void toArmory();
// A loading layer of the menu's resources, then the shop on its first tab as the only layer; `done`
// runs once the shop is there.
void toShop(std::function<void()> done);
}  // namespace ScreenFlow
