/*
 * Keeps the input listeners and the touches that are down, and turns each press, move, release or
 * key into an ordered round of callbacks. A delivery raises the depth count, takes a retained,
 * sorted snapshot of the listeners that can hear it, calls them and lets the snapshot go. While
 * the depth is above zero the main list keeps its shape: additions wait in a second list and
 * removals just clear a flag, until the outermost delivery ends and purges. A begin records which
 * listeners claimed the touch's id, and later events of that id go to those claimants.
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

// The order matters: dropping the touches may move them into the spare list, so the spares are
// released last.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    dropAllTouches();
    for (Touch* touch : _spareTouches) touch->release();
}

Touch* EventDispatcher::findTouch(int id) const {
    for (Touch* touch : _touches) {
        if (touch->getId() == id) return touch;
    }
    return nullptr;
}

Touch* EventDispatcher::startTouch(int id, const Vec2& point) {
    Touch* touch = nullptr;
    if (_spareTouches.empty()) {
        touch = new Touch(id, point);
    } else {
        touch = _spareTouches.back();
        _spareTouches.pop_back();
        touch->restart(id, point);
    }
    // The list takes over the one reference a new or spare touch carries, so there is no retain
    // here.
    _touches.push_back(touch);
    return touch;
}

// With four spares already waiting, a fifth finished touch is released instead. A touch that a
// listener retained has a count above one and is not recycled, so its holder never sees it restart
// as another finger.
void EventDispatcher::letGo(Touch* touch) {
    // A touch nobody else holds waits for the next finger, so a press allocates nothing.
    if (touch->getReferenceCount() == 1 && _spareTouches.size() < kSpareTouches) {
        _spareTouches.push_back(touch);
    } else {
        touch->release();
    }
}

void EventDispatcher::dropAllTouches() {
    std::vector<Touch*> dropped;
    dropped.swap(_touches);
    for (Touch* touch : dropped) letGo(touch);
    // Claims are stored by id and ids come back: a claim left on id 0 would make a listener hear
    // moves of a later touch 0 that it never accepted.
    for (auto* list : {&_listeners, &_toAdd}) {
        for (EventListener* listener : *list) {
            if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE)
                static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();
        }
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(listener && node && "listener and node are required");
    // The node is not retained here, and isListening() dereferences it, so the listener must be
    // removed before the node is destroyed.
    listener->_node = node;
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
    // collectListeners() does not read _toAdd, so a listener added from a callback also misses
    // events dispatched from inside the current delivery.
    if (_dispatchDepth > 0) {
        _toAdd.push_back(listener);
    } else {
        _listeners.push_back(listener);
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    // During a delivery the cleared flag is what silences the listener, because the snapshot still
    // holds it. The reference taken by addListener() is given back later, in purgeRemoved().
    listener->_registered = false;
    listener->_node = nullptr;  // the node may be on its way out
    _anyRemoved = true;
    if (_dispatchDepth == 0) purgeRemoved();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // Both lists are searched, since a node can add a listener and go away within the same
    // delivery.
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
    // Merging comes before the removal pass, so a listener both added and removed during one
    // delivery is found and released too.
    for (EventListener* listener : _toAdd) _listeners.push_back(listener);
    _toAdd.clear();
    if (!_anyRemoved) return;
    _anyRemoved = false;
    std::vector<EventListener*> removed;
    // A partition keeps the rejected pointers intact behind the kept ones, which a plain remove
    // would not, and they are still needed for release(). Being stable, it also preserves the
    // order of adding, which decides ties.
    auto keep = std::stable_partition(_listeners.begin(), _listeners.end(),
                                      [](const EventListener* l) { return l->_registered; });
    removed.assign(keep, _listeners.end());
    _listeners.erase(keep, _listeners.end());
    // Released last: a listener's destruction may release captures that remove other listeners.
    for (EventListener* listener : removed) listener->release();
}

// Checked when the snapshot is taken and again before each callback, because an earlier callback
// may have removed, disabled or paused a later listener.
bool EventDispatcher::isListening(const EventListener* listener) const {
    if (!listener->_registered || !listener->_enabled) return false;
    const Node* node = listener->_node;
    return node == nullptr || (node->isRunning() && !node->isPaused());
}

uint64_t EventDispatcher::rankByDrawOrder(const Node* root, uint64_t next) {
    // Draw order: children below zero, the node, the other children (as Node::visit draws).
    struct Walker {
        EventDispatcher& dispatcher;
        uint64_t next;
        void walk(const Node* node) {
            const auto& children = node->getChildren();
            size_t i = 0;
            // This split relies on the children being sorted by local z order, negatives first.
            for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i]);
            const auto& ranked = dispatcher._rankedNodes;
            // The pairs are sorted by node and then index, so searching for index 0 lands on the
            // node's first entry; the loop then covers several listeners on one node.
            auto at = std::lower_bound(ranked.begin(), ranked.end(), std::make_pair(node, size_t{0}));
            for (; at != ranked.end() && at->first == node; ++at)
                dispatcher._ranking[at->second].drawn = next;
            ++next;
            for (; i < children.size(); ++i) walk(children[i]);
        }
    };
    Walker walker{*this, next};
    walker.walk(root);
    return walker.next;
}

std::vector<EventListener*>& EventDispatcher::collectListeners(EventListener::Type type) {
    assert(_dispatchDepth > 0 && "listeners are collected for a delivery");
    // Growing a deque at its end leaves references to its elements valid, so an outer delivery can
    // go on using its own list while a nested one adds another.
    if (_delivering.size() < static_cast<size_t>(_dispatchDepth)) _delivering.resize(_dispatchDepth);
    std::vector<EventListener*>& out = _delivering[static_cast<size_t>(_dispatchDepth - 1)];
    out.clear();
    // This scratch is shared by all depths; that works because it is finished with before any
    // callback can start a nested delivery.
    _ranking.clear();
    _rankedNodes.clear();
    for (EventListener* listener : _listeners) {
        if (listener->_type != type || !isListening(listener)) continue;
        const int group = listener->_node ? 1 : (listener->_fixedPriority < 0 ? 0 : 2);
        if (listener->_node) _rankedNodes.emplace_back(listener->_node, _ranking.size());
        _ranking.push_back(Ranked{listener, group, 0});
    }
    if (!_rankedNodes.empty()) {
        std::sort(_rankedNodes.begin(), _rankedNodes.end());
        _roots.clear();
        uint64_t next = 0;
        for (const auto& ranked : _rankedNodes) {
            const Node* root = ranked.first;
            while (root->getParent()) root = root->getParent();
            // Listeners in the same tree share a root, which is walked once. Numbering continues
            // from one tree to the next, so two nodes never get the same number.
            if (std::find(_roots.begin(), _roots.end(), root) != _roots.end()) continue;
            _roots.push_back(root);
            next = rankByDrawOrder(root, next);
        }
    }
    // At equal global z order, a fixed -5, nodes drawn 3rd and 7th and a fixed 2 are heard as -5,
    // 7th, 3rd, 2. Two listeners on one node compare equal and stay in the order added.
    auto before = [](const Ranked& a, const Ranked& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.group != 1) return a.listener->_fixedPriority < b.listener->_fixedPriority;
        float za = a.listener->_node->getGlobalZOrder(), zb = b.listener->_node->getGlobalZOrder();
        if (za != zb) return za > zb;
        return a.drawn > b.drawn;  // drawn later = on top = first
    };
    // A stable insertion sort: the lists are short, and it needs no buffer of its own.
    for (size_t i = 1; i < _ranking.size(); ++i) {
        Ranked moving = _ranking[i];
        size_t j = i;
        for (; j > 0 && before(moving, _ranking[j - 1]); --j) _ranking[j] = _ranking[j - 1];
        _ranking[j] = moving;
    }
    for (const Ranked& ranked : _ranking) {
        ranked.listener->retain();
        out.push_back(ranked.listener);
    }
    return out;
}

// The depth drops after the snapshot is released, and a nested delivery leaves it above zero, so
// the purge waits for the outermost one.
void EventDispatcher::endDispatch(std::vector<EventListener*>& listeners) {
    for (EventListener* listener : listeners) listener->release();
    listeners.clear();
    if (--_dispatchDepth == 0) purgeRemoved();
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& point) {
    if (findTouch(id) != nullptr) {
        // A begin without an end (a lost event): finish the old touch before starting again.
        LOG_WARN("INPUT", "touch %d began twice; cancelling the first", id);
        dispatchTouchCancelled(id, point);
    }
    Touch* touch = startTouch(id, point);
    touch->retain();  // for this delivery: a listener may end the touch re-entrantly

    Event event(Event::Type::TOUCH);
    beginDispatch();
    std::vector<EventListener*>& listeners = collectListeners(EventListener::Type::TOUCH_ONE_BY_ONE);
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        if (!isListening(listener) || !listener->onTouchBegan) continue;
        event.setCurrentTarget(listener->_node);
        bool claimed = listener->onTouchBegan(touch, &event);
        // The callback may have removed the listener or ended this touch, and a claim recorded
        // then would outlive the touch. Comparing pointers also rejects a new touch begun under
        // the same id: the extra retain keeps this object from being recycled for it.
        if (claimed && listener->_registered && findTouch(id) == touch)
            listener->_claimedTouches.push_back(id);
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

// Shared path for moves, ends and cancels. An end takes over the reference held by _touches and
// passes it to letGo(); a move takes a temporary one, so the touch survives a callback that ends
// it.
void EventDispatcher::dispatchClaimedTouch(int id, const Vec2& point, TouchPhase phase) {
    auto found =
        std::find_if(_touches.begin(), _touches.end(), [id](const Touch* t) { return t->getId() == id; });
    if (found == _touches.end()) return;
    Touch* touch = *found;
    touch->moveTo(point);
    const bool finishing = phase != TouchPhase::MOVED;
    if (finishing) {
        // The touch is over for everyone, including listeners that will not hear it now.
        _touches.erase(found);
    } else {
        touch->retain();
    }

    Event event(Event::Type::TOUCH);
    beginDispatch();
    std::vector<EventListener*>& listeners = collectListeners(EventListener::Type::TOUCH_ONE_BY_ONE);
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        if (!listener->hasClaimed(id)) continue;
        // Given up before the paused check and the callback, so the claim goes even if the
        // listener cannot hear the end.
        if (finishing) listener->releaseClaim(id);
        if (!isListening(listener)) continue;
        const auto& callback = phase == TouchPhase::MOVED   ? listener->onTouchMoved
                               : phase == TouchPhase::ENDED ? listener->onTouchEnded
                                                            : listener->onTouchCancelled;
        event.setCurrentTarget(listener->_node);
        if (callback) callback(touch, &event);
        // A swallowing claimant ends the round even when it has no callback for this phase.
        if (listener->_swallowTouches || event.isStopped()) break;
    }
    // Claimants that were paused, or placed after the point where the round stopped, were not
    // reached above, so their claims are cleared here.
    if (finishing) {
        for (auto* list : {&_listeners, &_toAdd}) {
            for (EventListener* listener : *list) {
                if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE)
                    static_cast<EventListenerTouchOneByOne*>(listener)->releaseClaim(id);
            }
        }
    }
    endDispatch(listeners);
    if (finishing) {
        letGo(touch);  // the dispatcher's own hold, taken when the touch began
    } else {
        touch->release();
    }
}

// Keys have no claims: a press and its release are ordered and delivered independently, and a
// listener lacking the matching callback is passed over.
void EventDispatcher::dispatchKey(EventKeyboard::KeyCode keyCode, bool pressed) {
    EventKeyboard event(keyCode, pressed);
    beginDispatch();
    std::vector<EventListener*>& listeners = collectListeners(EventListener::Type::KEYBOARD);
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
