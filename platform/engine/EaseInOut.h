// Slow at both ends: the first half eases in, the second half eases out, at the same rate.
#pragma once

#include "platform/engine/EaseRateAction.h"

namespace engine {

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float time) const override;
    EaseInOut* clone() const override;

private:
    EaseInOut() = default;
};

}  // namespace engine
