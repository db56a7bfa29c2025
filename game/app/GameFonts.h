// The game's fonts by role: the files behind the names the game's texts ask for.
#pragma once

namespace GameFonts {

// The display font of titles and floating numbers (damage, gold, gems): what "font.ttf" means.
constexpr const char* kDisplay = "fonts/Lato-Bold.ttf";
// Body text.
constexpr const char* kBody = "fonts/Lato-Regular.ttf";

}  // namespace GameFonts
