// The contact receiver behind every physics component: the once-per-step filter of begin and end
// contacts (one report per other body, except categories in the always-report masks).
#pragma once

#include <cstdint>
#include <vector>

class b2Body;
class b2Contact;
class b2Fixture;
struct b2ContactImpulse;
struct b2Manifold;

class PhysicsHandler {
public:
    PhysicsHandler();
    virtual ~PhysicsHandler();

    // The four contact events, already filtered by the world; `other` is the other side's fixture.
    virtual void onBeginContact(b2Fixture* other, b2Contact* contact) = 0;
    virtual void onEndContact(b2Fixture* other, b2Contact* contact) = 0;
    virtual void onPreSolve(b2Fixture* other, b2Contact* contact, const b2Manifold* oldManifold) = 0;
    virtual void onPostSolve(b2Fixture* other, b2Contact* contact, const b2ContactImpulse* impulse) = 0;

    // Starts a new reporting window (the world calls it once per step, on this handler's first
    // begin or end contact of the step): every body may be reported again.
    void handlerBeginUpdate();
    // onBeginContact at most once per other body in the window, or every time for other fixtures
    // whose category is in the begin always-report mask.
    void handlerBeginContact(b2Fixture* other, b2Contact* contact);
    void handlerEndContact(b2Fixture* other, b2Contact* contact);
    // Passed straight on, no filter.
    void handlerPreSolve(b2Fixture* other, b2Contact* contact, const b2Manifold* oldManifold);
    void handlerPostSolve(b2Fixture* other, b2Contact* contact, const b2ContactImpulse* impulse);

    // Categories (collision bits) reported on every begin / end contact, not once per body.
    void setBeginAlwaysReportMask(uint16_t bits) { _beginAlwaysReportMask = bits; }
    uint16_t getBeginAlwaysReportMask() const { return _beginAlwaysReportMask; }
    void setEndAlwaysReportMask(uint16_t bits) { _endAlwaysReportMask = bits; }
    uint16_t getEndAlwaysReportMask() const { return _endAlwaysReportMask; }

private:
    // Sets of bodies, kept as vectors searched linearly: a handful per step, and clear() keeps the
    // capacity so the contact path does not allocate once warmed up.
    std::vector<b2Body*> _beganBodies;
    std::vector<b2Body*> _endedBodies;
    uint16_t _beginAlwaysReportMask = 0;
    uint16_t _endAlwaysReportMask = 0;
};
