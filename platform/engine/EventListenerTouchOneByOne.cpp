/*
 * Creates autoreleased touch listeners and searches or trims the ids of the touches each has
 * claimed.
 */
#include "platform/engine/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(_claimedTouches.begin(), _claimedTouches.end(), touchId) != _claimedTouches.end();
}

// Drops every copy of the id: from 3, 5, 3, releasing 3 leaves just 5.
void EventListenerTouchOneByOne::releaseClaim(int touchId) {
    _claimedTouches.erase(std::remove(_claimedTouches.begin(), _claimedTouches.end(), touchId),
                          _claimedTouches.end());
}

}  // namespace engine
