// The typed event bus: one kel::Event per EventId that has ever had a listener, owned here. The one
// instance is a static object of the library, reached as Singleton<EventManager>::_singleton or
// through the free functions below. Main thread only.
#pragma once

#include <memory>
#include <unordered_map>

#include "game/app/Event.h"
#include "game/app/EventId.h"
#include "game/app/Singleton.h"

class EventHandler;

class EventManager : public Singleton<EventManager> {
public:
    // Creates the id's event; false when it already exists.
    bool registerEvent(EventId id);
    // Registers the id if needed and appends the handler to its listeners.
    void attachEvent(EventId id, EventHandler& handler);
    // Removes the first occurrence of the handler from the id's listeners; nothing for an unknown id.
    void detachEvent(EventId id, EventHandler& handler);
    // Sends to the id's listeners; an id nobody ever attached does nothing.
    void sendEvent(EventId id, void* data);

    // The id's event, or null when it was never registered.
    kel::Event* getEvent(EventId id) const;

    // Forgets every event and listener (tests: a listener left by one test is gone in the next).
    void resetForTesting() { _events.clear(); }

private:
    EventManager();
    ~EventManager() override = default;

    static EventManager _instance;

    std::unordered_map<EventId, std::unique_ptr<kel::Event>, EnumClassHash> _events;
};

// Forward to the one EventManager. Receivers detaching after it was destroyed at exit are ignored.
void attachEvent(EventId id, EventHandler& handler);
void detachEvent(EventId id, EventHandler& handler);
void sendEvent(EventId id, void* data);
