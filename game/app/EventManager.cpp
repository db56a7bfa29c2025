/*
 * Maps each id to a heap-held kel::Event, created on first attach, and passes attach, detach and
 * send on to it. The free functions reach the same manager through the singleton pointer;
 * detaching and sending tolerate a null pointer, while attaching asserts against it.
 */
#include "game/app/EventManager.h"

#include <cassert>

EventManager EventManager::_instance;

EventManager::EventManager() {
    _events.max_load_factor(1.0f);
}

bool EventManager::registerEvent(EventId id) {
    if (_events.count(id) != 0) return false;
    _events.emplace(id, std::make_unique<kel::Event>(id));
    return true;
}

void EventManager::attachEvent(EventId id, EventHandler& handler) {
    // A false result only means the id is already there, so at() below always finds it.
    registerEvent(id);
    _events.at(id)->attachListener(handler);
}

void EventManager::detachEvent(EventId id, EventHandler& handler) {
    if (kel::Event* event = getEvent(id)) event->detachListener(handler);
}

void EventManager::sendEvent(EventId id, void* data) {
    // A listener may attach a new id during the send: a rehash moves the unique_ptr, not the event
    // being walked.
    if (kel::Event* event = getEvent(id)) event->send(data);
}

kel::Event* EventManager::getEvent(EventId id) const {
    auto it = _events.find(id);
    return it == _events.end() ? nullptr : it->second.get();
}

void attachEvent(EventId id, EventHandler& handler) {
    // Attaching before the library's static objects exist (or after exit began) is a programmer error.
    assert(Singleton<EventManager>::_singleton != nullptr);
    Singleton<EventManager>::_singleton->attachEvent(id, handler);
}

void detachEvent(EventId id, EventHandler& handler) {
    if (EventManager* manager = Singleton<EventManager>::_singleton) manager->detachEvent(id, handler);
}

void sendEvent(EventId id, void* data) {
    if (EventManager* manager = Singleton<EventManager>::_singleton) manager->sendEvent(id, data);
}
