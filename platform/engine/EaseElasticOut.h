// Springs past the end and wobbles back onto it, dying out by the end.
#pragma once

#include "platform/engine/ActionEase.h"

namespace engine {

class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action);
    float ease(float time) const override;
    EaseElasticOut* clone() const override;

private:
    EaseElasticOut() = default;
};

}  // namespace engine
