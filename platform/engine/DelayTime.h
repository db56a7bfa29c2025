// An action that only lets time pass; sequences use it to wait before their next part.
#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    void update(float time) override;
    DelayTime* clone() const override;
};

}  // namespace engine
