// The base of actions that happen at once (ActionInstant): a zero-length action that runs in its first
// step. Inside a sequence they run when the sequence's time reaches them.
#pragma once

#include "platform/engine/FiniteTimeAction.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return _done; }
    // Runs the action (update(1)) whatever `dt` is.
    void step(float dt) override;

    ActionInstant* clone() const override = 0;

protected:
    ActionInstant() = default;
    bool _done = false;
};

}  // namespace engine
