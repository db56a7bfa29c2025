// Whether a stage map can carry a battle: a field of real size, a first object group with exactly
// one player, and every object at a real place on or near the field. The reader takes whatever a
// map says; this says what a battle cannot be built on, in one line.
#pragma once

#include <string>

class TiledMapInfo;

namespace StageMapCheck {

// The largest field a stage may have on either side, points (a hundred screens).
constexpr float kMaxFieldSide = 128000.0f;

// Why no battle can be built on `map` (null: it did not load), or empty when it can. The line
// names the group and object at fault, not the file: the caller knows which file it read.
std::string problem(const TiledMapInfo* map);

}  // namespace StageMapCheck
