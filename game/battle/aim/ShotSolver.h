// Solves the drag that sends an actor's arrow through a point: the ballistics of the battle world
// (gravity, points per metre, Box2D's velocity-then-position stepping at fixed 1/60 s), so that a
// solved shot lands where the guide line says. Used by the arena's sparring partner and the bot.
#pragma once

#include <optional>

#include "platform/engine/Geometry.h"

class PlayerPhysics;

namespace ShotSolver {

// The pull vector (points, along the shot) that launches `body`'s arrow at `angle` (radians,
// counter-clockwise, 0 pointing right) through `target` (points, the shooter's parent's space).
// None when no launch speed at that angle passes through the target, or when it needs more than
// a full draw (the launch speed would be capped).
std::optional<engine::Vec2> dragThrough(PlayerPhysics& body, const engine::Vec2& target, float angle);

// The solvable shot through `target` whose angle (whole degrees from `minDegrees` to `maxDegrees`,
// measured from the direction of the target, so 30 means 30 degrees above level toward it) is
// nearest to `preferredDegrees`. None when no angle in the range reaches.
std::optional<engine::Vec2> bestDragThrough(PlayerPhysics& body, const engine::Vec2& target, int minDegrees,
                                            int maxDegrees, int preferredDegrees);

}  // namespace ShotSolver
