// A reusable ray query (metres): the first reported fixture of a wanted category that lies closer
// than every unwanted fixture reported before it.
#pragma once

#include <cstdint>
#include <functional>

#include <box2d/box2d.h>

class GamePhysicsWorld;

class RayCastObject : public b2RayCastCallback {
public:
    // Replaces the category logic when set: (fixture, point m, normal, fraction) -> Box2D's answer.
    using ReportFunction =
        std::function<float(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction)>;

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override;

    // Clears the result, casts from p1 to p2 (metres) and returns the fixture found, or null.
    b2Fixture* RayCast(GamePhysicsWorld* world, const b2Vec2& p1, const b2Vec2& p2);

    ReportFunction reportFunction;
    // Collision categories that count as a hit.
    uint16_t categoryMask = 0;
    // The fixture found by the last cast, or null.
    b2Fixture* result = nullptr;
};
