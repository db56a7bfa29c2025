// CallFunc: the instant action that calls a function when its time comes.
#pragma once

#include <cstddef>

#include "platform/engine/ActionInstant.h"
#include "platform/engine/SmallFunction.h"

namespace engine {

// Calls a function. The function may stop actions, remove nodes or run new actions.
class CallFunc : public ActionInstant {
public:
    // Room for the function's captures inside the action, so making a call allocates nothing.
    static constexpr std::size_t kCaptureCapacity = 48;
    using Function = SmallFunction<void(), kCaptureCapacity>;

    static CallFunc* create(Function function);
    void update(float time) override;
    CallFunc* clone() const override;

private:
    Function _function;
};

}  // namespace engine
