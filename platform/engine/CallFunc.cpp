/*
 * Keeps a function inside an autoreleased action and calls it on update.
 */
#include "platform/engine/CallFunc.h"

#include <utility>

namespace engine {

CallFunc* CallFunc::create(Function function) {
    auto* action = new CallFunc();
    action->_function = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::update(float /*time*/) {
    if (_function) _function();
}

CallFunc* CallFunc::clone() const {
    // Copies the function with its captures; anything they point to stays shared.
    return create(_function);
}

}  // namespace engine
