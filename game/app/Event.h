// One typed event id with its ordered listeners (duplicates allowed) and the data of the send in
// progress. The send walk survives listeners attaching and detaching (themselves or others) from
// inside handleEvent, including nested sends of the same id.
#pragma once

#include <cstddef>
#include <vector>

#include "game/app/EventId.h"

class EventHandler;

namespace kel {

class Event {
public:
    explicit Event(EventId id) : _id(id) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventId getId() const { return _id; }
    // The data of the send in progress (null outside a send); owned by the sender.
    void* getData() const { return _data; }

    // Calls handleEvent on every listener attached before this call, in attach order. A listener
    // detached during the send is not called afterwards; one attached during it waits for the next.
    void send(void* data);

    // Appends the handler; attaching twice makes it receive each send twice.
    void attachListener(EventHandler& handler);
    // Removes the first occurrence of the handler; nothing when it is not attached.
    void detachListener(EventHandler& handler);

    // Listeners currently attached (counting duplicates).
    std::size_t getListenerCount() const;

private:
    void compact();

    EventId _id;
    // Detached entries become null while a send walks the list, so indices held by the walk (and
    // by walks of nested sends) stay valid; the outermost send squeezes the nulls out at its end.
    std::vector<EventHandler*> _listeners;
    void* _data = nullptr;
    int _sendDepth = 0;
    bool _hasHoles = false;
};

}  // namespace kel
