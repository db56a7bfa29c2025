/*
 * Converts a rectangle in points to a Box2D box in metres, so 64 points become 2, and passes the
 * report function's answer back to Box2D, where false ends the search.
 */
#include "game/battle/physics/GetObjectByRect.h"

#include "game/battle/physics/GamePhysicsWorld.h"

bool GetObjectByRect::ReportFixture(b2Fixture* fixture) {
    return reportFunction ? reportFunction(fixture) : false;
}

void GetObjectByRect::query(GamePhysicsWorld* world, const engine::Rect& rect) {
    if (world == nullptr) {
        return;
    }
    b2AABB box;
    box.lowerBound.Set(rect.getMinX() * GamePhysicsWorld::kMetresPerPoint,
                       rect.getMinY() * GamePhysicsWorld::kMetresPerPoint);
    box.upperBound.Set(rect.getMaxX() * GamePhysicsWorld::kMetresPerPoint,
                       rect.getMaxY() * GamePhysicsWorld::kMetresPerPoint);
    world->QueryAABB(this, box);
}
