// Starts fast and slows down at the end: progress is time raised to 1 / rate.
#pragma once

#include "platform/engine/EaseRateAction.h"

namespace engine {

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float time) const override;
    EaseOut* clone() const override;

private:
    EaseOut() = default;
};

}  // namespace engine
