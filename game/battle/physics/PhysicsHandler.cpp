#include "game/battle/physics/PhysicsHandler.h"

#include <algorithm>

#include <box2d/box2d.h>

namespace {

// Room for the few bodies one component meets in a step, so the first steps do not allocate either.
constexpr size_t kReportedReserve = 8;

// Adds `body` to the set; false when it was already there.
bool insertOnce(std::vector<b2Body*>& set, b2Body* body) {
    if (std::find(set.begin(), set.end(), body) != set.end()) {
        return false;
    }
    set.push_back(body);
    return true;
}

}  // namespace

PhysicsHandler::PhysicsHandler() {
    _beganBodies.reserve(kReportedReserve);
    _endedBodies.reserve(kReportedReserve);
}

PhysicsHandler::~PhysicsHandler() = default;

void PhysicsHandler::handlerBeginUpdate() {
    _beganBodies.clear();
    _endedBodies.clear();
}

void PhysicsHandler::handlerBeginContact(b2Fixture* other, b2Contact* contact) {
    if ((other->GetFilterData().categoryBits & _beginAlwaysReportMask) != 0 ||
        insertOnce(_beganBodies, other->GetBody())) {
        onBeginContact(other, contact);
    }
}

void PhysicsHandler::handlerEndContact(b2Fixture* other, b2Contact* contact) {
    if ((other->GetFilterData().categoryBits & _endAlwaysReportMask) != 0 ||
        insertOnce(_endedBodies, other->GetBody())) {
        onEndContact(other, contact);
    }
}

void PhysicsHandler::handlerPreSolve(b2Fixture* other, b2Contact* contact, const b2Manifold* oldManifold) {
    onPreSolve(other, contact, oldManifold);
}

void PhysicsHandler::handlerPostSolve(b2Fixture* other, b2Contact* contact, const b2ContactImpulse* impulse) {
    onPostSolve(other, contact, impulse);
}
