// The top of the UI: a component the size of the visible screen on the scene at z-order 1000, so
// that every screen's UI draws above every layer's own nodes. It turns the engine's touches into
// the toolkit's touch and click events, with capture, and knows whether a UI touch is in progress.
#pragma once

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

    // Whether a touch that began on one of the root's objects is still down.
    bool isTouchInProgress() const { return !_touches.empty(); }

    // Touch input, points in the engine's space (origin bottom left of the scene). A begin that hits
    // no object returns false and leaves the touch to the layers' own listeners.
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

    UIRoot() = default;
    ActiveTouch* findTouch(int id);
    void finishTouch(int id, const engine::Vec2& enginePoint, bool cancelled);
    static void releaseTouch(ActiveTouch& touch);
    // The object and its ancestors, retained, nearest first.
    static void collectChain(UIObject* target, std::vector<UIObject*>& chain);
    static void releaseChain(std::vector<UIObject*>& chain);

    std::vector<ActiveTouch> _touches;
    engine::EventListenerTouchOneByOne* _listener = nullptr;  // retained
};

}  // namespace ui
