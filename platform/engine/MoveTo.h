// Moves the target in a straight line to a position (points, in its parent's space), reached exactly
// at the end.
#pragma once

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Geometry.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float seconds, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    MoveTo* clone() const override;

private:
    Vec2 _endPosition;
    Vec2 _startPosition;
};

}  // namespace engine
