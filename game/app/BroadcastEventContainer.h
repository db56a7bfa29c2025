// The listeners of one broadcast name, ordered by owner key, and the changes asked for while a post
// is delivering (applied after it, in the order they were asked).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Value.h"

class BroadcastEventContainer {
public:
    using Listener = std::function<void(const std::string& name, const engine::Value& value)>;

    // Adds the owner's listener; an owner that already has one here keeps its first. Deferred while posting.
    void addListener(const Listener& listener, void* owner);
    // Removes the owner's listener when there is one. Deferred while posting.
    void removeListener(void* owner);
    // Calls every listener with (name, value) in ascending owner key, then applies deferred changes.
    void postEvent(const std::string& name, const engine::Value& value);

    bool hasListener(void* owner) const { return _listeners.count(owner) != 0; }
    std::size_t getListenerCount() const { return _listeners.size(); }

private:
    void doAdd(const Listener& listener, void* owner);
    void doRemove(void* owner);

    std::map<void*, Listener> _listeners;
    // A depth rather than a flag, so a listener posting the same name again does not apply the
    // deferred changes under the outer walk.
    int _postingDepth = 0;
    std::vector<std::function<void()>> _deferred;
};
