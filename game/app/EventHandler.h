// The receiver side of the typed event bus: classes that listen to EventIds derive from this as a
// second base, attach in their constructor or init and detach the same ids in their destructor.
#pragma once

namespace kel {
class Event;
}

class EventHandler {
public:
    virtual ~EventHandler() = default;
    // Called for every send of an attached id; the event carries the id and the send's data.
    virtual void handleEvent(kel::Event* event) = 0;
};
