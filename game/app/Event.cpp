#include "game/app/Event.h"

#include <algorithm>

#include "game/app/EventHandler.h"

namespace kel {

void Event::send(void* data) {
    // A nested send of this id overwrites the data; the outer send gets its own back afterwards.
    void* const outerData = _data;
    _data = data;
    ++_sendDepth;
    // The bound is taken once: listeners appended during this send sit beyond it.
    const std::size_t count = _listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        EventHandler* handler = _listeners[i];
        if (handler == nullptr) continue;
        handler->handleEvent(this);
        // A nested send may have changed the data; put ours back for the next listener.
        _data = data;
    }
    --_sendDepth;
    _data = outerData;
    if (_sendDepth == 0 && _hasHoles) compact();
}

void Event::attachListener(EventHandler& handler) {
    _listeners.push_back(&handler);
}

void Event::detachListener(EventHandler& handler) {
    auto it = std::find(_listeners.begin(), _listeners.end(), &handler);
    if (it == _listeners.end()) return;
    if (_sendDepth > 0) {
        *it = nullptr;
        _hasHoles = true;
    } else {
        _listeners.erase(it);
    }
}

std::size_t Event::getListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(_listeners.begin(), _listeners.end(), [](EventHandler* h) { return h != nullptr; }));
}

void Event::compact() {
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), nullptr), _listeners.end());
    _hasHoles = false;
}

}  // namespace kel
