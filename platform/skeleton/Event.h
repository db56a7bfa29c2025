// One event key of an animation: when it happens and what it carries. Listeners receive these
// straight from the animation, so firing an event copies nothing.
#pragma once

#include <string>

#include "platform/skeleton/EventData.h"

namespace skeleton {

struct Event {
    const EventData* data = nullptr;
    float time = 0.0f;  // seconds into the animation
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    const std::string& getName() const { return data->name; }
};

}  // namespace skeleton
