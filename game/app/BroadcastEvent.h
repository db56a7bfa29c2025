// The broadcast bus: events named by text with an engine value as payload, one container of
// listeners per name. One instance, made on first use. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/app/BroadcastEventContainer.h"
#include "platform/engine/Value.h"

class BroadcastEvent {
public:
    static BroadcastEvent* getInstance();

    // Makes the name's container when missing and adds the owner's listener to it.
    void addListener(const std::string& name, const BroadcastEventContainer::Listener& listener, void* owner);
    // Removes the owner's listener from every name.
    void removeListener(void* owner);
    // Delivers to the name's listeners; a name nobody listened to is ignored.
    void postEvent(const std::string& name, const engine::Value& value = engine::Value::Null);

    // The name's container, or null.
    BroadcastEventContainer* getContainer(const std::string& name) const;

    // Forgets every name and listener (tests: a listener left by one test is gone in the next).
    void resetForTesting() { _containers.clear(); }

private:
    BroadcastEvent() = default;

    std::map<std::string, std::unique_ptr<BroadcastEventContainer>> _containers;
};
