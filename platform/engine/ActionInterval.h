// Actions that take time: ActionInterval turns frame steps into progress from 0 to 1 over its
// duration.
#pragma once

#include "platform/engine/FiniteTimeAction.h"

namespace engine {

// Progress is elapsed / duration, clamped to 0..1. The first step after start counts its whole frame
// time: an action added during frame N first moves on frame N+1 by that frame's dt. A zero-length
// interval reaches 1 on its first step. Elapsed time is kept in double so long repeats do not drift.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;

    // Seconds since start (may pass the duration by part of the last frame).
    double getElapsed() const { return _elapsed; }

    ActionInterval* clone() const override = 0;

protected:
    ActionInterval() = default;
    // `seconds` must not be negative.
    void initWithDuration(float seconds);
    // Adds one frame's `dt` (seconds) to the elapsed time; returns true when the end is reached.
    bool advanceElapsed(float dt);

    double _elapsed = 0.0;
    bool _firstTick = true;
};

}  // namespace engine
