// The top of the UI: a component the size of the visible screen on the scene at z-order 1000. It
// turns the engine's touches into the toolkit's touch and click events, with capture, and knows
// whether a UI touch is in progress. A child may be drawn by another engine node (a screen's layer,
// so that its UI takes that layer's place in the scene's draw order): it stays the root's child for
// hit tests and touches, and hears its touches in that place of the order.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/UIComponent.h"

namespace engine {
class EventListenerTouchOneByOne;
}

namespace ui {

class UIList;

class UIRoot : public UIComponent {
public:
    static constexpr int kZOrder = 1000;
    // Finger travel (points) after which a touch on a list scrolls it instead of clicking.
    static constexpr float kDragThreshold = 10.0f;

    // A root covering `scene`'s content size, added to it at `zOrder`; autoreleased.
    static UIRoot* create(engine::Node* scene, int zOrder = kZOrder);
    ~UIRoot() override;

    // Adds `child` on top of the others, its engine node drawn as `host`'s child at `zOrder`.
    // `host` must lie where the root lies (the scene's origin, unscaled), so the child shows where
    // the root would place it. A touch on the child is heard at the child's place in the draw order:
    // after whatever draws above it, before what draws below it. Removing the child (or clean-up of
    // its node) ends both.
    void addChildDrawnBy(UIObject* child, engine::Node* host, int zOrder);
    // Whether `child` is drawn by a host node of its own.
    bool isDrawnElsewhere(const UIObject* child) const;

    // Whether a touch that began on one of the root's objects is still down.
    bool isTouchInProgress() const { return !_touches.empty(); }

    // Touch input, points in the engine's space (origin bottom left of the scene). A begin that hits
    // no object returns false and leaves the touch to the layers' own listeners. The root's engine
    // listeners call these; a begin here tries every child, topmost first.
    bool touchBegan(int id, const engine::Vec2& enginePoint);
    void touchMoved(int id, const engine::Vec2& enginePoint);
    void touchEnded(int id, const engine::Vec2& enginePoint);
    void touchCancelled(int id, const engine::Vec2& enginePoint);

    // The root's top-left space from the engine's.
    engine::Vec2 engineToRoot(const engine::Vec2& enginePoint) const;

private:
    struct ActiveTouch {
        int id = 0;
        UIObject* target = nullptr;      // retained
        std::vector<UIObject*> captors;  // retained
        UIList* scroller = nullptr;      // retained; the list the touch may drag
        engine::Vec2 start;
        bool dragging = false;
        bool clickCancelled = false;
    };

    struct DrawnElsewhere {
        UIObject* child = nullptr;                               // not retained: the root holds it
        engine::EventListenerTouchOneByOne* listener = nullptr;  // retained
    };

    using HitTest = std::function<UIObject*(const engine::Vec2& rootPoint)>;
    static constexpr size_t kSpareLists = 8;

    UIRoot() = default;
    // Begins touch `id` on the object `hitTest` finds at the point, if any.
    bool beginTouch(int id, const engine::Vec2& enginePoint, const HitTest& hitTest);
    // The topmost object hit among the children drawn by the root's own node (and the root).
    UIObject* hitTestOwnNode(const engine::Vec2& rootPoint);
    // A touch listener that hands the touches it hears to the root, its began limited by `hitTest`.
    engine::EventListenerTouchOneByOne* makeListener(HitTest hitTest);
    // Drops what is kept for children that have left the root.
    void onChildrenChanged() override;
    ActiveTouch* findTouch(int id);
    void finishTouch(int id, const engine::Vec2& enginePoint, bool cancelled);
    void releaseTouch(ActiveTouch& touch);
    // The object and its ancestors, retained, nearest first, in a list of the root's spares.
    std::vector<UIObject*> collectChain(UIObject* target);
    // Releases what the list holds and keeps the empty list for the next touch.
    void releaseList(std::vector<UIObject*>& list);
    // An empty list with room from an earlier touch when there is one: a touch's chains and captors
    // use these, so touching the screen allocates nothing once a few touches have been made.
    std::vector<UIObject*> takeList();

    std::vector<ActiveTouch> _touches;
    engine::EventListenerTouchOneByOne* _listener = nullptr;  // retained; the root's own node's
    std::vector<DrawnElsewhere> _drawnElsewhere;
    std::vector<std::vector<UIObject*>> _spareLists;
};

}  // namespace ui
