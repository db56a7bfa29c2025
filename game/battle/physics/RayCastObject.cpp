#include "game/battle/physics/RayCastObject.h"

#include "game/battle/physics/GamePhysicsWorld.h"

float RayCastObject::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                   float fraction) {
    if (reportFunction) {
        return reportFunction(fixture, point, normal, fraction);
    }
    if (result != nullptr) {
        return -1.0f;
    }
    if ((fixture->GetFilterData().categoryBits & categoryMask) != 0) {
        result = fixture;
        return -1.0f;
    }
    // An unwanted fixture clips the ray: only fixtures closer than it are reported from now on.
    return fraction;
}

b2Fixture* RayCastObject::RayCast(GamePhysicsWorld* world, const b2Vec2& p1, const b2Vec2& p2) {
    result = nullptr;
    // A ray of no length has no direction: Box2D's tree refuses it.
    if (world != nullptr && !(p1 == p2)) {
        world->RayCast(this, p1, p2);
    }
    return result;
}
