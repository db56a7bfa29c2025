// The outline a polygon body part hands Box2D: its convex hull with no vertex Box2D could take for
// either a corner or a point on a straight edge, so every processor builds the same shape.
#pragma once

#include <box2d/box2d.h>

// Close points merge (the first one stays) and a vertex nearer than half Box2D's linear slop to
// the line through its neighbours is dropped. Fills `shape` and returns true when at least three
// corners remain; false (the shape untouched) when the points enclose no area. `points` are in
// metres, `count` at most b2_maxPolygonVertices.
bool setConvexOutline(b2PolygonShape& shape, const b2Vec2* points, int count);

// The outline itself: fills `outline` (room for b2_maxPolygonVertices) with the corners
// counter-clockwise and returns their count (0 when fewer than three remain).
int convexOutline(const b2Vec2* points, int count, b2Vec2* outline);
