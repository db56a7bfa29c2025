// A rectangle query in screen points: every fixture whose box overlaps the rectangle is handed to
// the report function (without one the query stops at the first fixture).
#pragma once

#include <cstddef>

#include <box2d/box2d.h>

#include "platform/engine/Geometry.h"
#include "platform/engine/SmallFunction.h"

class GamePhysicsWorld;

class GetObjectByRect : public b2QueryCallback {
public:
    // Returns whether the query goes on. Its captures are kept inside: a lightning's search for
    // its target runs on a hit.
    static constexpr std::size_t kCaptureCapacity = 64;
    using ReportFunction = engine::SmallFunction<bool(b2Fixture* fixture), kCaptureCapacity>;

    bool ReportFixture(b2Fixture* fixture) override;

    // Asks the world for the fixtures overlapping `rect` (points).
    void query(GamePhysicsWorld* world, const engine::Rect& rect);

    ReportFunction reportFunction;
};
