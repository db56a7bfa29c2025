// FiniteTimeAction: an action with a duration (seconds; zero for instant actions), the base of both
// instant and interval actions.
#pragma once

#include "platform/engine/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    // Seconds; zero for instant actions.
    float getDuration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }

    FiniteTimeAction* clone() const override = 0;

protected:
    FiniteTimeAction() = default;
    float _duration = 0.0f;
};

}  // namespace engine
