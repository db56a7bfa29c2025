#include "game/app/BroadcastEventContainer.h"

void BroadcastEventContainer::addListener(const Listener& listener, void* owner) {
    if (_postingDepth > 0) {
        _deferred.emplace_back([this, listener, owner] { doAdd(listener, owner); });
    } else {
        doAdd(listener, owner);
    }
}

void BroadcastEventContainer::removeListener(void* owner) {
    if (_postingDepth > 0) {
        _deferred.emplace_back([this, owner] { doRemove(owner); });
    } else {
        doRemove(owner);
    }
}

void BroadcastEventContainer::postEvent(const std::string& name, const engine::Value& value) {
    ++_postingDepth;
    // The map does not change during the walk: every add and remove is deferred while posting.
    for (auto& entry : _listeners) entry.second(name, value);
    --_postingDepth;
    if (_postingDepth > 0) return;
    // By index: a deferred change may queue more, and those run in this pass too.
    for (std::size_t i = 0; i < _deferred.size(); ++i) {
        std::function<void()> change = std::move(_deferred[i]);
        change();
    }
    _deferred.clear();
}

void BroadcastEventContainer::doAdd(const Listener& listener, void* owner) {
    _listeners.emplace(owner, listener);
}

void BroadcastEventContainer::doRemove(void* owner) {
    _listeners.erase(owner);
}
