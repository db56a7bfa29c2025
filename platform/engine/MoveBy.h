// Moves the target by an offset (points) from where it was when the action started. Moves made by
// other actions at the same time add up instead of being overwritten.
#pragma once

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, const Vec2& offset);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    MoveBy* clone() const override;

private:
    Vec2 _offset;
    Vec2 _startPosition;
    Vec2 _lastPosition;  // where this action last put the target
};

}  // namespace engine
