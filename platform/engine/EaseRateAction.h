// EaseRateAction: an ease whose curve takes a rate (the power of EaseIn, EaseOut and EaseInOut).
#pragma once

#include "platform/engine/ActionEase.h"

namespace engine {

class EaseRateAction : public ActionEase {
public:
    float getRate() const { return _rate; }

protected:
    EaseRateAction() = default;
    void initWithAction(ActionInterval* action, float rate);

    float _rate = 2.0f;
};

}  // namespace engine
