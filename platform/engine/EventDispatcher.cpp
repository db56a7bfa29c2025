/*
 * Delivers touches and keys to registered listeners in priority order, while letting callbacks add
 * or remove listeners freely. Each dispatch collects a sorted, retained list of its own and
 * rechecks every listener before calling it. While any dispatch is under way, additions wait in
 * _toAdd and removals only clear _registered; purgeRemoved settles both when the outermost one
 * ends. A touch that begins is kept in _touches, and its later moves and its end go only to
 * listeners that claimed it by returning true from onTouchBegan.
 */
#include "platform/engine/EventDispatcher.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/EventListener.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Touch.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    dropAllTouches();
}

// Forgets the touches in progress without telling the listeners. The claims go too, or a later
// touch with the same id would look already claimed.
void EventDispatcher::dropAllTouches() {
    for (auto& entry : _touches) entry.second->release();
    _touches.clear();
    for (auto* list : {&_listeners, &_toAdd}) {
        for (EventListener* listener : *list) {
            if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE)
                static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();
        }
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(listener && node && "listener and node are required");
    listener->_node = node;
    // Zero marks a scene-graph listener, which is why the fixed-priority call refuses it.
    listener->_fixedPriority = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    assert(listener && priority != 0 && "fixed priority 0 belongs to scene-graph listeners");
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    addListener(listener);
}

void EventDispatcher::addListener(EventListener* listener) {
    assert(!listener->_registered && "listener added twice");
    listener->retain();
    listener->_registered = true;
    // _listeners must not grow while a dispatch may be looping over it, so a listener added from a
    // callback first hears the next event after the outermost dispatch.
    if (_dispatchDepth > 0) {
        _toAdd.push_back(listener);
    } else {
        _listeners.push_back(listener);
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    listener->_registered = false;
    listener->_node = nullptr;  // the node may be on its way out
    _anyRemoved = true;
    if (_dispatchDepth == 0) purgeRemoved();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // _toAdd is searched as well, since a listener may be added and its node removed within the
    // same dispatch.
    for (auto* list : {&_listeners, &_toAdd}) {
        for (EventListener* listener : *list) {
            if (listener->_registered && listener->_node == node) {
                listener->_registered = false;
                listener->_node = nullptr;
                _anyRemoved = true;
            }
        }
    }
    if (_dispatchDepth == 0 && _anyRemoved) purgeRemoved();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto* list : {&_listeners, &_toAdd}) {
        for (EventListener* listener : *list) {
            listener->_registered = false;
            listener->_node = nullptr;
        }
    }
    _anyRemoved = true;
    if (_dispatchDepth == 0) purgeRemoved();
}

void EventDispatcher::purgeRemoved() {
    assert(_dispatchDepth == 0);
    // The waiting listeners join first, so those already removed again are caught by the same
    // sweep.
    for (EventListener* listener : _toAdd) _listeners.push_back(listener);
    _toAdd.clear();
    if (!_anyRemoved) return;
    _anyRemoved = false;
    std::vector<EventListener*> removed;
    // The stable partition keeps the remaining listeners in the order they were added, which
    // decides ties in collectListeners.
    auto keep = std::stable_partition(_listeners.begin(), _listeners.end(),
                                      [](const EventListener* l) { return l->_registered; });
    removed.assign(keep, _listeners.end());
    _listeners.erase(keep, _listeners.end());
    // Released last: a listener's destruction may release captures that remove other listeners.
    for (EventListener* listener : removed) listener->release();
}

// Asked again before each callback, because an earlier one may have removed or disabled this
// listener, or paused its node.
bool EventDispatcher::isListening(const EventListener* listener) const {
    if (!listener->_registered || !listener->_enabled) return false;
    const Node* node = listener->_node;
    return node == nullptr || (node->isRunning() && !node->isPaused());
}

void EventDispatcher::computeDrawOrder(Node* root) {
    // Draw order: children below zero, the node, the other children (as Node::visit draws).
    struct Walker {
        std::unordered_map<const Node*, uint64_t>& order;
        uint64_t next;
        void walk(const Node* node) {
            const auto& children = node->getChildren();
            size_t i = 0;
            // Relies on children with a negative local z coming first in getChildren(). A node
            // with children at -1 and 2 gets 1, and they get 0 and 2.
            for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i]);
            order[node] = next++;
            for (; i < children.size(); ++i) walk(children[i]);
        }
    };
    // Numbering goes on from the entries already present, so separate trees never share a number.
    Walker walker{_drawOrder, _drawOrder.size()};
    walker.walk(root);
}

void EventDispatcher::collectListeners(EventListener::Type type, std::vector<EventListener*>& out) {
    bool anyNodes = false;
    for (EventListener* listener : _listeners) {
        if (listener->_type != type || !isListening(listener)) continue;
        out.push_back(listener);
        anyNodes = anyNodes || listener->_node != nullptr;
    }
    if (anyNodes) {
        // Rebuilt for each collection, since nodes may have moved since the last one. It is needed
        // only for the sort below, so a nested dispatch may overwrite it.
        _drawOrder.clear();
        for (EventListener* listener : out) {
            if (!listener->_node) continue;
            const Node* root = listener->_node;
            while (root->getParent()) root = root->getParent();
            // Several listeners often share a tree; finding its root in the map means the tree has
            // been walked.
            if (_drawOrder.count(root) == 0) computeDrawOrder(const_cast<Node*>(root));
        }
    }
    // Negative priorities come first, then node listeners, then positive ones: -5, -1, the nodes
    // from front to back, 1, 3.
    auto group = [](const EventListener* l) { return l->_node ? 1 : (l->_fixedPriority < 0 ? 0 : 2); };
    std::stable_sort(out.begin(), out.end(), [&](const EventListener* a, const EventListener* b) {
        int ga = group(a), gb = group(b);
        if (ga != gb) return ga < gb;
        if (ga != 1) return a->_fixedPriority < b->_fixedPriority;
        float za = a->_node->getGlobalZOrder(), zb = b->_node->getGlobalZOrder();
        if (za != zb) return za > zb;
        return _drawOrder[a->_node] > _drawOrder[b->_node];  // drawn later = on top = first
    });
    // Keeps each listener alive until endDispatch, even if a callback removes it and drops the
    // last other reference.
    for (EventListener* listener : out) listener->retain();
}

void EventDispatcher::endDispatch(std::vector<EventListener*>& listeners) {
    for (EventListener* listener : listeners) listener->release();
    listeners.clear();
    // The depth drops only after the releases, so a removal they set off is still deferred and is
    // settled by this purge.
    if (--_dispatchDepth == 0) purgeRemoved();
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& point) {
    if (_touches.count(id) != 0) {
        // A begin without an end (a lost event): finish the old touch before starting again.
        LOG_WARN("INPUT", "touch %d began twice; cancelling the first", id);
        dispatchTouchCancelled(id, point);
    }
    Touch* touch = new Touch(id, point);
    _touches[id] = touch;
    touch->retain();  // for this delivery: a listener may end the touch re-entrantly

    Event event(Event::Type::TOUCH);
    std::vector<EventListener*> listeners;
    beginDispatch();
    collectListeners(EventListener::Type::TOUCH_ONE_BY_ONE, listeners);
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        if (!isListening(listener) || !listener->onTouchBegan) continue;
        event.setCurrentTarget(listener->_node);
        bool claimed = listener->onTouchBegan(touch, &event);
        // The callback may have removed its own listener or ended the touch; a claim recorded then
        // would outlive the touch.
        if (claimed && listener->_registered && _touches.count(id) != 0)
            listener->_claimedTouches.push_back(id);
        // Swallowing takes effect only with a claim, while stopPropagation() works without one.
        if ((claimed && listener->_swallowTouches) || event.isStopped()) break;
    }
    endDispatch(listeners);
    touch->release();
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& point) {
    dispatchClaimedTouch(id, point, TouchPhase::MOVED);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& point) {
    dispatchClaimedTouch(id, point, TouchPhase::ENDED);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& point) {
    dispatchClaimedTouch(id, point, TouchPhase::CANCELLED);
}

// A move takes an extra reference for the delivery, while an end or cancel takes over the one
// _touches held; the release at the bottom balances either case.
void EventDispatcher::dispatchClaimedTouch(int id, const Vec2& point, TouchPhase phase) {
    auto found = _touches.find(id);
    // A touch that is unknown, already finished or dropped is ignored.
    if (found == _touches.end()) return;
    Touch* touch = found->second;
    touch->moveTo(point);
    const bool finishing = phase != TouchPhase::MOVED;
    if (finishing) {
        // The touch is over for everyone, including listeners that will not hear it now.
        _touches.erase(found);
    } else {
        touch->retain();
    }

    Event event(Event::Type::TOUCH);
    std::vector<EventListener*> listeners;
    beginDispatch();
    collectListeners(EventListener::Type::TOUCH_ONE_BY_ONE, listeners);
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        if (!listener->hasClaimed(id)) continue;
        // Given up before the check below, so a listener that is paused or disabled by now loses
        // its claim too.
        if (finishing) listener->releaseClaim(id);
        if (!isListening(listener)) continue;
        const auto& callback = phase == TouchPhase::MOVED   ? listener->onTouchMoved
                               : phase == TouchPhase::ENDED ? listener->onTouchEnded
                                                            : listener->onTouchCancelled;
        event.setCurrentTarget(listener->_node);
        if (callback) callback(touch, &event);
        if (listener->_swallowTouches || event.isStopped()) break;
    }
    if (finishing) {
        // The loop above may have stopped early, and paused or disabled listeners were not
        // collected at all. Their claims are cleared here, or the next touch with this id would
        // reach them without a new onTouchBegan.
        for (auto* list : {&_listeners, &_toAdd}) {
            for (EventListener* listener : *list) {
                if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE)
                    static_cast<EventListenerTouchOneByOne*>(listener)->releaseClaim(id);
            }
        }
    }
    endDispatch(listeners);
    touch->release();
}

// Keys have no claims: a release goes to whoever is listening at that moment, even if another
// listener heard the press.
void EventDispatcher::dispatchKey(EventKeyboard::KeyCode keyCode, bool pressed) {
    EventKeyboard event(keyCode, pressed);
    std::vector<EventListener*> listeners;
    beginDispatch();
    collectListeners(EventListener::Type::KEYBOARD, listeners);
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        if (!isListening(listener)) continue;
        const auto& callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (!callback) continue;
        event.setCurrentTarget(listener->_node);
        callback(keyCode, &event);
        if (event.isStopped()) break;
    }
    endDispatch(listeners);
}

}  // namespace engine
