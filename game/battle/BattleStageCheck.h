// Whether the battle of the current stage can be built: its screen, its map, the player with the
// equipment worn, the stage objects and every enemy of every wave, each with a sound record and a
// skeleton that loads. A battle that cannot be built says why in one line naming the file.
#pragma once

#include <string>

class TiledMapInfo;
namespace ui {
class UIComponent;
}

namespace BattleStageCheck {

// Why no battle can be built (one line: the file, then what is wrong), or empty when it can.
// `screen` is the battle layer's UI component, `mapFile` the map's path, `map` its record.
std::string problem(const ui::UIComponent* screen, const TiledMapInfo* map, const std::string& mapFile);

}  // namespace BattleStageCheck
