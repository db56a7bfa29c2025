/*
 * Stores the rate beside the wrapped action for the power curves.
 */
#include "platform/engine/EaseRateAction.h"

namespace engine {

void EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    ActionEase::initWithAction(action);
    _rate = rate;
}

}  // namespace engine
