// CallFunc: the instant action that calls a function when its time comes.
#pragma once

#include <functional>

#include "platform/engine/ActionInstant.h"

namespace engine {

// Calls a function. The function may stop actions, remove nodes or run new actions.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float time) override;
    CallFunc* clone() const override;

private:
    std::function<void()> _function;
};

}  // namespace engine
