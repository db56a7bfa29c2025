// Delivers touches and keys to listeners: fixed negative priorities first, then listeners of
// nodes from the top-most drawn node down, then fixed positive priorities. A listener whose node
// is not running or is paused hears nothing. Adding and removing listeners while an event is
// being delivered is safe: an added listener hears the next event, a removed one nothing more.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "platform/engine/EventKeyboard.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Geometry.h"

namespace engine {

class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Retains the listener; it is ordered by `node`'s place in the drawn scene (top-most first).
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Retains the listener; `priority` must not be 0 (negatives before nodes, positives after).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

    // Input from the backends. Points are in the design resolution, origin bottom left (see
    // View::convertToDesign for window pixels). Moves and ends reach only the listeners that
    // claimed the touch when it began; events of an id that is not down are ignored.
    void dispatchTouchBegan(int id, const Vec2& point);
    void dispatchTouchMoved(int id, const Vec2& point);
    void dispatchTouchEnded(int id, const Vec2& point);
    void dispatchTouchCancelled(int id, const Vec2& point);
    void dispatchKey(EventKeyboard::KeyCode keyCode, bool pressed);

    // Touches down now.
    size_t getActiveTouchCount() const { return _touches.size(); }
    // Forgets every touch that is down without telling any listener (the director's end/reset).
    void dropAllTouches();

private:
    enum class TouchPhase { MOVED, ENDED, CANCELLED };
    static constexpr size_t kSpareTouches = 4;

    Touch* findTouch(int id) const;
    // A touch down at `point`, a spare one when there is one.
    Touch* startTouch(int id, const Vec2& point);
    // Drops the dispatcher's hold on a touch that is over.
    void letGo(Touch* touch);

    // A listener and what orders it, while one event is being delivered.
    struct Ranked {
        EventListener* listener;
        int group;       // 0 fixed negative priorities, 1 nodes, 2 fixed positive priorities
        uint64_t drawn;  // place of the node in the drawn scene (later is on top)
    };

    void addListener(EventListener* listener);
    // The listeners of `type` that hear events now, in delivery order, retained (endDispatch lets
    // them go). The list is the dispatcher's own for this depth of delivery, reused from event to
    // event, so delivering a touch allocates nothing once the lists have grown.
    std::vector<EventListener*>& collectListeners(EventListener::Type type);
    // Numbers the nodes under `root` in draw order from `next` and gives each ranked listener of
    // such a node its number; returns the next free number.
    uint64_t rankByDrawOrder(const Node* root, uint64_t next);
    bool isListening(const EventListener* listener) const;
    void dispatchClaimedTouch(int id, const Vec2& point, TouchPhase phase);
    void beginDispatch() { ++_dispatchDepth; }
    void endDispatch(std::vector<EventListener*>& listeners);
    void purgeRemoved();

    std::vector<EventListener*> _listeners;  // retained, in the order added
    std::vector<EventListener*> _toAdd;      // retained; added while delivering
    std::vector<Touch*> _touches;            // retained; the touches down now
    std::vector<Touch*> _spareTouches;       // retained by nobody else; reused by the next touch
    // Scratch storage of the delivery in progress, kept between events.
    std::deque<std::vector<EventListener*>> _delivering;  // per depth of nested delivery (stable)
    std::vector<Ranked> _ranking;
    std::vector<std::pair<const Node*, size_t>> _rankedNodes;  // node -> index in _ranking, by node
    std::vector<const Node*> _roots;
    int _dispatchDepth = 0;
    bool _anyRemoved = false;
};

}  // namespace engine
