// One finger (or the mouse) on the screen, from touch-began to touch-ended: its id and its
// locations in points of the design resolution, origin bottom left.
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    Touch(int id, const Vec2& location)
        : _id(id), _start(location), _previous(location), _location(location) {}

    int getId() const { return _id; }
    // Points, origin bottom left.
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previous; }
    const Vec2& getStartLocation() const { return _start; }
    // Movement since the previous location, points.
    Vec2 getDelta() const { return _location - _previous; }

    // Moves the touch; the old location becomes the previous one. The event dispatcher calls it.
    void moveTo(const Vec2& location) {
        _previous = _location;
        _location = location;
    }

private:
    friend class EventDispatcher;
    // The same object for a new finger (the dispatcher reuses touches nobody holds).
    void restart(int id, const Vec2& location) {
        _id = id;
        _start = _previous = _location = location;
    }

    int _id;
    Vec2 _start;
    Vec2 _previous;
    Vec2 _location;
};

}  // namespace engine
