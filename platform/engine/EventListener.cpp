/*
 * Creates touch and keyboard listeners as autoreleased objects and looks after the list of touch
 * ids a touch listener has claimed.
 */
#include "platform/engine/EventListener.h"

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

// std::remove only moves the kept ids forward; the erase then shortens the list. An id that was
// never claimed changes nothing.
void EventListenerTouchOneByOne::releaseClaim(int touchId) {
    _claimedTouches.erase(std::remove(_claimedTouches.begin(), _claimedTouches.end(), touchId),
                          _claimedTouches.end());
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

}  // namespace engine
