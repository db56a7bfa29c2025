// A rectangle query in screen points: every fixture whose box overlaps the rectangle is handed to
// the report function (without one the query stops at the first fixture).
#pragma once

#include <functional>

#include <box2d/box2d.h>

#include "platform/engine/Geometry.h"

class GamePhysicsWorld;

class GetObjectByRect : public b2QueryCallback {
public:
    // Returns whether the query goes on.
    using ReportFunction = std::function<bool(b2Fixture* fixture)>;

    bool ReportFixture(b2Fixture* fixture) override;

    // Asks the world for the fixtures overlapping `rect` (points).
    void query(GamePhysicsWorld* world, const engine::Rect& rect);

    ReportFunction reportFunction;
};
