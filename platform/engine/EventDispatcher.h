// Delivers touches and keys to listeners: fixed negative priorities first, then listeners of
// nodes from the top-most drawn node down, then fixed positive priorities. A listener whose node
// is not running or is paused hears nothing. Adding and removing listeners while an event is
// being delivered is safe: an added listener hears the next event, a removed one nothing more.
#pragma once

#include <cstdint>
#include <unordered_map>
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

    void addListener(EventListener* listener);
    void collectListeners(EventListener::Type type, std::vector<EventListener*>& out);
    void computeDrawOrder(Node* root);
    bool isListening(const EventListener* listener) const;
    void dispatchClaimedTouch(int id, const Vec2& point, TouchPhase phase);
    void beginDispatch() { ++_dispatchDepth; }
    void endDispatch(std::vector<EventListener*>& listeners);
    void purgeRemoved();

    std::vector<EventListener*> _listeners;                // retained, in the order added
    std::vector<EventListener*> _toAdd;                    // retained; added while delivering
    std::unordered_map<int, Touch*> _touches;              // retained; the touches down now, by id
    std::unordered_map<const Node*, uint64_t> _drawOrder;  // reused between events
    int _dispatchDepth = 0;
    bool _anyRemoved = false;
};

}  // namespace engine
