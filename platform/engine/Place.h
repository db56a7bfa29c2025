// Place: the instant action that moves its target to a position at once.
#pragma once

#include "platform/engine/ActionInstant.h"
#include "platform/engine/Geometry.h"

namespace engine {

// Puts the target at `position` (points, in its parent's space).
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float time) override;
    Place* clone() const override;

private:
    Vec2 _position;
};

}  // namespace engine
