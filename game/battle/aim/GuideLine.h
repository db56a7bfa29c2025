// The dotted guide line of an aim: the start of the arrow's flight as the exact ballistic curve
// under the world's gravity, a dot about every 40 points of path from where the arrow appears.
#pragma once

class Character;
class PlayerPhysics;

namespace GuideLine {

// Path length (points) of the normal guide line, and of the boosted one (the guide-line item).
constexpr float kLength = 300.0f;
constexpr float kBoostedLength = 1200.0f;
// Path between dots, metres; the dot size argument.
constexpr float kDotSpacing = 1.25f;
constexpr float kDotSize = 2.0f;

// Replaces the actor's dots by the curve of the body's current shot vector, `length` points long
// (the last dot is the first at or past it). Nothing for a zero shot vector.
void draw(Character& actor, PlayerPhysics& body, float length);

}  // namespace GuideLine
