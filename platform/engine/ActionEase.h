// Easing: ActionEase, the base of actions that run another interval action with its progress
// reshaped by a curve (slow start, slow end, overshoot, spring).
#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    // Runs the inner action at ease(time).
    void update(float time) override;
    ActionInterval* getInnerAction() const { return _inner; }

    // The curve: progress 0..1 in, eased progress out (0 at 0 and 1 at 1; may leave 0..1 between).
    virtual float ease(float time) const = 0;

protected:
    ActionEase() = default;
    void initWithAction(ActionInterval* action);

    ActionInterval* _inner = nullptr;  // retained
};

}  // namespace engine
