// Easing: an action that runs another interval action with its progress reshaped by a curve (slow
// start, slow end, overshoot, spring). ActionEase is the base; EaseRateAction adds the curve's rate.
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

class EaseRateAction : public ActionEase {
public:
    float getRate() const { return _rate; }

protected:
    EaseRateAction() = default;
    void initWithAction(ActionInterval* action, float rate);

    float _rate = 2.0f;
};

}  // namespace engine
