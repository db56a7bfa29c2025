// Runs a little past the end and settles back on it, like a thrown pointer.
#pragma once

#include "platform/engine/ActionEase.h"

namespace engine {

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    float ease(float time) const override;
    EaseBackOut* clone() const override;

private:
    EaseBackOut() = default;
};

}  // namespace engine
