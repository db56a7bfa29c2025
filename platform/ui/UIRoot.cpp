/*
 * Routes finger touches from the engine's listeners to UI objects. A begin runs a hit test,
 * records the touch in _touches and walks from the object hit up through its ancestors, collecting
 * captors and the nearest scrollable list. Moves go to that list and the captors; the end goes to
 * the captors, the touched chain and the click handlers. Handlers may change the touches or the
 * object tree while they run, so objects in use are retained and touch records are looked up again
 * by id.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Node.h"
#include "platform/engine/Touch.h"
#include "platform/ui/UIList.h"
#include "platform/ui/UITouchEvent.h"

namespace ui {

UIRoot* UIRoot::create(engine::Node* scene, int zOrder) {
    auto* root = new UIRoot();
    root->autorelease();
    root->setName("root");
    if (scene) {
        root->setSize(scene->getContentSize().width, scene->getContentSize().height);
        scene->addChild(root->getDisplayNode(), zOrder);
        root->refreshDisplay();
    }
    // Heard before the layers' own listeners (the root's node is drawn last); a touch that begins on
    // one of the objects the root's node draws is claimed and swallowed, any other goes on to the
    // children drawn elsewhere and to the layers.
    root->_listener =
        root->makeListener([root](const engine::Vec2& point) { return root->hitTestOwnNode(point); });
    root->getDisplayNode()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        root->_listener, root->getDisplayNode());
    return root;
}

// The callbacks hold a bare `this`, so a listener must be off the dispatcher before the root dies.
// The extra retain is the root's own, given back in the destructor or in onChildrenChanged.
engine::EventListenerTouchOneByOne* UIRoot::makeListener(HitTest hitTest) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, hitTest](engine::Touch* touch, engine::Event*) {
        return beginTouch(touch->getId(), touch->getLocation(), hitTest);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        touchMoved(touch->getId(), touch->getLocation());
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        touchEnded(touch->getId(), touch->getLocation());
    };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
        touchCancelled(touch->getId(), touch->getLocation());
    };
    listener->retain();
    return listener;
}

// Listeners go first, as their callbacks point at this root. Touches still down are then released
// without an end or cancel event reaching their handlers.
UIRoot::~UIRoot() {
    getDisplayNode()->getEventDispatcher()->removeEventListener(_listener);
    _listener->release();
    for (DrawnElsewhere& drawn : _drawnElsewhere) {
        getDisplayNode()->getEventDispatcher()->removeEventListener(drawn.listener);
        drawn.listener->release();
    }
    _drawnElsewhere.clear();
    for (ActiveTouch& touch : _touches) releaseTouch(touch);
    _touches.clear();
}

void UIRoot::addChildDrawnBy(UIObject* child, engine::Node* host, int zOrder) {
    assert(child && host && "a child drawn elsewhere needs its host");
    addChild(child);
    engine::Node* node = child->getDisplayNode();
    node->retain();
    node->removeFromParentAndCleanup(false);
    host->addChild(node, zOrder);
    node->release();
    child->refreshDisplay();
    // On the child's own node: heard after what draws above the child (later layers, the engine
    // nodes inside it) and before what draws below (its host's own nodes).
    engine::EventListenerTouchOneByOne* listener = makeListener([this, child](const engine::Vec2& point) {
        return isDisplayed() && isTouchable() ? child->hitTest(point) : nullptr;
    });
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    _drawnElsewhere.push_back({child, listener});
}

bool UIRoot::isDrawnElsewhere(const UIObject* child) const {
    for (const DrawnElsewhere& drawn : _drawnElsewhere) {
        if (drawn.child == child) return true;
    }
    return false;
}

void UIRoot::onChildrenChanged() {
    for (auto it = _drawnElsewhere.begin(); it != _drawnElsewhere.end();) {
        if (getChildIndex(it->child) >= 0) {
            ++it;
            continue;
        }
        // The child's node was cleaned up as it left, which already took its listener away.
        getDisplayNode()->getEventDispatcher()->removeEventListener(it->listener);
        it->listener->release();
        it = _drawnElsewhere.erase(it);
    }
}

// Goes from the last child to the first, since the last is drawn on top, and skips those with a
// listener of their own. The root itself is the fallback, only when opaque or with touch handlers,
// so touches on empty areas pass through.
UIObject* UIRoot::hitTestOwnNode(const engine::Vec2& rootPoint) {
    if (!isDisplayed() || !isTouchable() || !getDisplayNode()->isRunning()) return nullptr;
    const std::vector<UIObject*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (isDrawnElsewhere(*it)) continue;
        if (UIObject* hit = (*it)->hitTest(rootPoint)) return hit;
    }
    if ((isOpaque() || hasTouchHandlers()) && containsRootPoint(rootPoint)) return this;
    return nullptr;
}

engine::Vec2 UIRoot::engineToRoot(const engine::Vec2& enginePoint) const {
    engine::Vec2 local = getDisplayNode()->convertToNodeSpace(enginePoint);
    // Flips y: in a root 640 high, a local y of 600 becomes 40 from the top.
    return {local.x, getHeight() - local.y};
}

// The pointer goes stale when _touches grows or loses an entry, so look the id up again after a
// handler has run.
UIRoot::ActiveTouch* UIRoot::findTouch(int id) {
    for (ActiveTouch& touch : _touches) {
        if (touch.id == id) return &touch;
    }
    return nullptr;
}

std::vector<UIObject*> UIRoot::takeList() {
    if (_spareLists.empty()) return {};
    std::vector<UIObject*> list = std::move(_spareLists.back());
    _spareLists.pop_back();
    return list;
}

// The chain is a snapshot: parents are read before the handlers run, so one that removes an object
// neither cuts the walk short nor frees an object still to be visited. Give the list back through
// releaseList.
std::vector<UIObject*> UIRoot::collectChain(UIObject* target) {
    std::vector<UIObject*> chain = takeList();
    for (UIObject* object = target; object; object = object->getParent()) {
        object->retain();
        chain.push_back(object);
    }
    return chain;
}

void UIRoot::releaseList(std::vector<UIObject*>& list) {
    for (UIObject* object : list) object->release();
    list.clear();
    if (list.capacity() > 0 && _spareLists.size() < kSpareLists) _spareLists.push_back(std::move(list));
}

void UIRoot::releaseTouch(ActiveTouch& touch) {
    releaseList(touch.captors);
    if (touch.scroller) touch.scroller->release();
    if (touch.target) touch.target->release();
    touch.scroller = nullptr;
    touch.target = nullptr;
}

bool UIRoot::touchBegan(int id, const engine::Vec2& enginePoint) {
    return beginTouch(id, enginePoint, [this](const engine::Vec2& point) { return hitTest(point); });
}

bool UIRoot::beginTouch(int id, const engine::Vec2& enginePoint, const HitTest& hitTest) {
    // An id that is still down is ended as cancelled first, so its captors hear an end before the
    // new touch starts.
    if (findTouch(id)) finishTouch(id, enginePoint, true);
    engine::Vec2 point = engineToRoot(enginePoint);
    UIObject* target = hitTest(point);
    if (!target) return false;

    // Recorded before the handlers run, so that a handler sees the touch in progress and can end
    // it by id.
    _touches.emplace_back();
    ActiveTouch& touch = _touches.back();
    touch.id = id;
    touch.start = point;
    touch.target = target;
    target->retain();
    // Handlers below may end this touch, add others or drop objects: keep what is needed alive.
    std::vector<UIObject*> chain = collectChain(target);
    std::vector<UIObject*> captors = takeList();
    UIList* scroller = nullptr;
    UITouchEvent event(id, point, getHeight(), target);
    for (UIObject* object : chain) {
        if (!scroller) {
            auto* list = dynamic_cast<UIList*>(object);
            if (list && list->isScrollEnabled()) scroller = list;
        }
        // Not a break: the search for a list above goes on after propagation stops, so a child
        // that stops the event can still be dragged to scroll the list around it.
        if (event.isPropagationStopped()) continue;
        event.setCurrentObject(object);
        object->handleTouchBegin(event);
        // One event serves the whole chain, and taking the request clears it, so an ancestor does
        // not become a captor on its child's request.
        if (event.takeCaptureRequest()) {
            object->retain();
            captors.push_back(object);
        }
    }
    // Retained before the chain lets go, which until now kept the list alive.
    if (scroller) scroller->retain();
    releaseList(chain);
    ActiveTouch* kept = findTouch(id);
    // A handler ended the touch, so the captors have no record to live in. The touch still counts
    // as claimed, because an object was hit.
    if (!kept) {
        releaseList(captors);
        if (scroller) scroller->release();
        return true;
    }
    releaseList(kept->captors);
    kept->captors = std::move(captors);
    kept->scroller = scroller;
    return true;
}

void UIRoot::touchMoved(int id, const engine::Vec2& enginePoint) {
    ActiveTouch* touch = findTouch(id);
    if (!touch) return;
    engine::Vec2 point = engineToRoot(enginePoint);
    if (UIList* list = touch->scroller) {
        engine::Vec2 travel = point - touch->start;
        float along = list->isVertical() ? travel.y : travel.x;
        // The drag starts once and stays on, and the list gets the whole travel since the touch
        // began, not the last step. From y 300 on a vertical list, 308 does nothing, 312 begins
        // the drag and sends 12, and a return to 304 sends 4.
        if (!touch->dragging && std::fabs(along) > kDragThreshold) {
            touch->dragging = true;
            touch->clickCancelled = true;
            list->dragBegin();
        }
        if (touch->dragging) list->dragMove(along);
    }
    touch = findTouch(id);
    if (!touch) return;
    UITouchEvent event(id, point, getHeight(), touch->target);
    // By index: a handler may end the touch, which empties the list.
    for (size_t i = 0; touch && i < touch->captors.size(); ++i) {
        UIObject* captor = touch->captors[i];
        // A captor whose screen has left the root is only kept alive: its handlers belong to a
        // screen that is gone.
        if (captor->getRoot() != this) continue;
        event.setCurrentObject(captor);
        captor->handleTouchMove(event);
        touch = findTouch(id);
    }
}

void UIRoot::touchEnded(int id, const engine::Vec2& enginePoint) {
    finishTouch(id, enginePoint, false);
}

void UIRoot::touchCancelled(int id, const engine::Vec2& enginePoint) {
    finishTouch(id, enginePoint, true);
}

// The list's drag ends first, then captors hear the end. Only a lift inside the target goes on to
// the rest of its chain and, unless the touch became a drag, to the clicks. A cancelled touch
// stops after the captors.
void UIRoot::finishTouch(int id, const engine::Vec2& enginePoint, bool cancelled) {
    ActiveTouch* found = findTouch(id);
    if (!found) return;
    // Off the list first, so handlers see the touch as over and may start new ones.
    ActiveTouch touch = std::move(*found);
    // The local copy now owns the references; the record held bare pointers, so erasing it
    // releases nothing.
    _touches.erase(_touches.begin() + (found - _touches.data()));
    engine::Vec2 point = engineToRoot(enginePoint);
    if (touch.dragging) touch.scroller->dragEnd();

    UITouchEvent event(id, point, getHeight(), touch.target);
    event.setCancelled(cancelled);
    for (UIObject* captor : touch.captors) {
        if (captor->getRoot() != this) continue;
        event.setCurrentObject(captor);
        captor->handleTouchEnd(event);
    }
    bool inside = !cancelled && touch.target->getRoot() == this && touch.target->containsRootPoint(point);
    if (inside) {
        std::vector<UIObject*> chain = collectChain(touch.target);
        // A fresh event, so a captor that stopped propagation does not silence the chain. Captors
        // found in the chain are passed over, as the loop above has dealt with them.
        UITouchEvent chainEnd(id, point, getHeight(), touch.target);
        for (UIObject* object : chain) {
            if (chainEnd.isPropagationStopped()) break;
            if (std::find(touch.captors.begin(), touch.captors.end(), object) != touch.captors.end())
                continue;
            chainEnd.setCurrentObject(object);
            object->handleTouchEnd(chainEnd);
        }
        if (!touch.clickCancelled) {
            // Clicks have their own event too: an end handler that stops propagation does not stop
            // the click, and captors in the chain can hear it.
            UITouchEvent click(id, point, getHeight(), touch.target);
            for (UIObject* object : chain) {
                if (click.isPropagationStopped()) break;
                click.setCurrentObject(object);
                object->handleClick(click);
            }
        }
        releaseList(chain);
    }
    releaseTouch(touch);
}

}  // namespace ui
