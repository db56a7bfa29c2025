// Slow at both ends along half a cosine wave.
#pragma once

#include "platform/engine/ActionEase.h"

namespace engine {

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    float ease(float time) const override;
    EaseSineInOut* clone() const override;

private:
    EaseSineInOut() = default;
};

}  // namespace engine
