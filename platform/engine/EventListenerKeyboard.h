// EventListenerKeyboard: the listener that hears key presses and releases.
#pragma once

#include <functional>

#include "platform/engine/EventKeyboard.h"
#include "platform/engine/EventListener.h"

namespace engine {

class Event;

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine
