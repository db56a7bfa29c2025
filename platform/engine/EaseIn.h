// Starts slow and speeds up: progress is time raised to the rate.
#pragma once

#include "platform/engine/EaseRateAction.h"

namespace engine {

class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float time) const override;
    EaseIn* clone() const override;

private:
    EaseIn() = default;
};

}  // namespace engine
