/*
 * Receives the engine's touches for a UI tree and delivers them to its objects as begin, move, end
 * and click. Each touch has an entry in _touches from touchBegan until finishTouch, holding its
 * target, the objects that captured it and the list it may scroll, all retained. Handlers run in
 * the middle of this and may end touches, start others or remove objects. The code therefore looks
 * entries up again by id after calling out, and keeps the objects it is walking over retained.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Node.h"
#include "platform/engine/Touch.h"
#include "platform/ui/UIList.h"
#include "platform/ui/UITouchEvent.h"

namespace ui {

// Without a scene the root has no size and hangs under no node until the caller places it.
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
    // a UI object is claimed and swallowed, any other goes on to the layers.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The callbacks hold a plain pointer to the root, which is why the destructor has to take the
    // listener off the dispatcher.
    listener->onTouchBegan = [root](engine::Touch* touch, engine::Event*) {
        return root->touchBegan(touch->getId(), touch->getLocation());
    };
    listener->onTouchMoved = [root](engine::Touch* touch, engine::Event*) {
        root->touchMoved(touch->getId(), touch->getLocation());
    };
    listener->onTouchEnded = [root](engine::Touch* touch, engine::Event*) {
        root->touchEnded(touch->getId(), touch->getLocation());
    };
    listener->onTouchCancelled = [root](engine::Touch* touch, engine::Event*) {
        root->touchCancelled(touch->getId(), touch->getLocation());
    };
    // The root's own reference, so that the destructor can still name the listener when removing
    // it.
    listener->retain();
    root->_listener = listener;
    root->getDisplayNode()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, root->getDisplayNode());
    return root;
}

UIRoot::~UIRoot() {
    getDisplayNode()->getEventDispatcher()->removeEventListener(_listener);
    _listener->release();
    // Touches still in progress are dropped without an end event; their references are just given
    // back.
    for (ActiveTouch& touch : _touches) releaseTouch(touch);
    _touches.clear();
}

engine::Vec2 UIRoot::engineToRoot(const engine::Vec2& enginePoint) const {
    engine::Vec2 local = getDisplayNode()->convertToNodeSpace(enginePoint);
    // Engine space has y up and root space y down: in a root 640 high, a local y of 600 becomes
    // 40.
    return {local.x, getHeight() - local.y};
}

// The pointer leads into the _touches vector, so adding or erasing a touch invalidates it. Look it
// up again after any call that can reach a handler.
UIRoot::ActiveTouch* UIRoot::findTouch(int id) {
    for (ActiveTouch& touch : _touches) {
        if (touch.id == id) return &touch;
    }
    return nullptr;
}

// Lists the target first and its topmost ancestor last, the order in which events bubble. Each
// object is retained, so a handler may detach any of them during the walk; releaseChain must
// follow.
void UIRoot::collectChain(UIObject* target, std::vector<UIObject*>& chain) {
    for (UIObject* object = target; object; object = object->getParent()) {
        object->retain();
        chain.push_back(object);
    }
}

void UIRoot::releaseChain(std::vector<UIObject*>& chain) {
    for (UIObject* object : chain) object->release();
    chain.clear();
}

// The pointers are cleared as well, so a second call on the same entry releases nothing twice.
void UIRoot::releaseTouch(ActiveTouch& touch) {
    for (UIObject* captor : touch.captors) captor->release();
    touch.captors.clear();
    if (touch.scroller) touch.scroller->release();
    if (touch.target) touch.target->release();
    touch.scroller = nullptr;
    touch.target = nullptr;
}

bool UIRoot::touchBegan(int id, const engine::Vec2& enginePoint) {
    // A touch with this id is still open, so it is finished as cancelled first; two entries with
    // one id would make findTouch ambiguous.
    if (findTouch(id)) finishTouch(id, enginePoint, true);
    engine::Vec2 point = engineToRoot(enginePoint);
    UIObject* target = hitTest(point);
    // False leaves the touch unclaimed, and the engine offers it to other listeners.
    if (!target) return false;

    // Registered before any handler runs, so a handler that ends this touch finds it in the list.
    _touches.emplace_back();
    ActiveTouch& touch = _touches.back();
    touch.id = id;
    touch.start = point;
    touch.target = target;
    target->retain();
    // Handlers below may end this touch, add others or drop objects: keep what is needed alive.
    std::vector<UIObject*> chain;
    collectChain(target, chain);
    // Gathered in locals because a handler can make _touches grow or shrink, which would leave the
    // `touch` reference dangling.
    std::vector<UIObject*> captors;
    UIList* scroller = nullptr;
    UITouchEvent event(id, point, getHeight(), target);
    for (UIObject* object : chain) {
        // The innermost list that can scroll wins. This comes before the propagation check, so a
        // button that stops the event does not keep the list around it from scrolling.
        if (!scroller) {
            auto* list = dynamic_cast<UIList*>(object);
            if (list && list->isScrollEnabled()) scroller = list;
        }
        if (event.isPropagationStopped()) continue;
        event.setCurrentObject(object);
        object->handleTouchBegin(event);
        if (event.takeCaptureRequest()) {
            object->retain();
            captors.push_back(object);
        }
    }
    if (scroller) scroller->retain();
    releaseChain(chain);
    // If a handler ended the touch there is no entry left to own these references, so they are
    // given back here. The touch still counts as claimed.
    ActiveTouch* kept = findTouch(id);
    if (!kept) {
        for (UIObject* captor : captors) captor->release();
        if (scroller) scroller->release();
        return true;
    }
    kept->captors = std::move(captors);
    kept->scroller = scroller;
    return true;
}

void UIRoot::touchMoved(int id, const engine::Vec2& enginePoint) {
    ActiveTouch* touch = findTouch(id);
    if (!touch) return;
    engine::Vec2 point = engineToRoot(enginePoint);
    if (UIList* list = touch->scroller) {
        // Measured from where the touch began, not from the last move, so dragMove receives the
        // total travel along the list's axis.
        engine::Vec2 travel = point - touch->start;
        float along = list->isVertical() ? travel.y : travel.x;
        // Small finger jitter stays a click. Once the threshold is passed the touch remains a
        // drag, even if the finger returns to its start, and its click is lost.
        if (!touch->dragging && std::fabs(along) > kDragThreshold) {
            touch->dragging = true;
            touch->clickCancelled = true;
            list->dragBegin();
        }
        if (touch->dragging) list->dragMove(along);
    }
    // The list calls above may have changed _touches, so the pointer is fetched again.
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
        // Null once the handler has ended the touch, which stops the loop before the captors are
        // read again.
        touch = findTouch(id);
    }
}

void UIRoot::touchEnded(int id, const engine::Vec2& enginePoint) {
    finishTouch(id, enginePoint, false);
}

void UIRoot::touchCancelled(int id, const engine::Vec2& enginePoint) {
    finishTouch(id, enginePoint, true);
}

void UIRoot::finishTouch(int id, const engine::Vec2& enginePoint, bool cancelled) {
    ActiveTouch* found = findTouch(id);
    if (!found) return;
    // Off the list first, so handlers see the touch as over and may start new ones.
    ActiveTouch touch = std::move(*found);
    // Erasing runs no release: the local copy now holds the references and releaseTouch gives them
    // back at the end.
    _touches.erase(_touches.begin() + (found - _touches.data()));
    engine::Vec2 point = engineToRoot(enginePoint);
    // dragging is set only where a scroller exists, so the pointer is not null here.
    if (touch.dragging) touch.scroller->dragEnd();

    UITouchEvent event(id, point, getHeight(), touch.target);
    event.setCancelled(cancelled);
    // Captors hear the end wherever the finger lifts, and also on a cancel, which they can tell by
    // the event's flag.
    for (UIObject* captor : touch.captors) {
        if (captor->getRoot() != this) continue;
        event.setCurrentObject(captor);
        captor->handleTouchEnd(event);
    }
    // Evaluated after the captors' handlers, so a target that one of them took off this root gets
    // no click.
    bool inside = !cancelled && touch.target->getRoot() == this && touch.target->containsRootPoint(point);
    if (inside) {
        std::vector<UIObject*> chain;
        collectChain(touch.target, chain);
        // A fresh event, so a captor that stopped propagation above does not silence the chain;
        // the click below gets its own for the same reason.
        UITouchEvent chainEnd(id, point, getHeight(), touch.target);
        for (UIObject* object : chain) {
            if (chainEnd.isPropagationStopped()) break;
            // Captors have already heard this end and must not hear it twice; they still take part
            // in the click.
            if (std::find(touch.captors.begin(), touch.captors.end(), object) != touch.captors.end())
                continue;
            chainEnd.setCurrentObject(object);
            object->handleTouchEnd(chainEnd);
        }
        if (!touch.clickCancelled) {
            UITouchEvent click(id, point, getHeight(), touch.target);
            for (UIObject* object : chain) {
                if (click.isPropagationStopped()) break;
                click.setCurrentObject(object);
                object->handleClick(click);
            }
        }
        releaseChain(chain);
    }
    // Last, because the target and captors must outlive every handler call above.
    releaseTouch(touch);
}

}  // namespace ui
