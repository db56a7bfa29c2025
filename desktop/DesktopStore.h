// The desktop game's store: the desktop version of the store helper, its products from
// configs/desktop_store.json, its answers going to the store bridge as the helper's natives send
// them, and the player asked through the purchase dialog (or a forced answer).
#pragma once

#include <optional>

namespace desktop_store {

// The product file, under the assets folder.
constexpr const char* kProductFile = "configs/desktop_store.json";

// Registers the desktop store. `forcedAnswer`: every purchase gets that code at once; none: the
// player answers in the dialog. Call before the game starts up (the bridge hands the store its
// product list then).
void install(std::optional<int> forcedAnswer);

}  // namespace desktop_store
