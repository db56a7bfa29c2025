// The scene-graph node: placement (points, degrees clockwise, scale, anchor), children ordered by
// z then arrival, enter/exit/cleanup, and the node's schedules, actions, listeners and components.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AffineTransform.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class Component;
class ComponentContainer;
class EventDispatcher;
class Renderer;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // An empty node, autoreleased.
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // --- Placement -------------------------------------------------------------------------
    // Position of the anchor point in the parent's space, points (origin bottom left). A subclass
    // that overrides it adds `using Node::setPosition;` to keep the (x, y) form visible.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // Rotation about the anchor, degrees clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The uniform scale; asserts that both axes agree.
    float getScale() const;
    // Anchor as a fraction of the content size (0..1 on each axis; 0,0 is the bottom left).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    // The anchor in points of the node's own space.
    Vec2 getAnchorPointInPoints() const;
    // When true the position places the bottom-left corner, not the anchor (layers, scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    void ignoreAnchorPointForPosition(bool ignore) { setIgnoreAnchorPointForPosition(ignore); }
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    // Content size, points of the node's own space.
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }

    // --- Identity and order ----------------------------------------------------------------
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    // Order among siblings: lower z draws first; equal z keeps the order of arrival.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    // Order across the whole scene for drawing and input (higher is on top); 0 keeps tree order.
    void setGlobalZOrder(float z) { _globalZOrder = z; }
    float getGlobalZOrder() const { return _globalZOrder; }

    // --- Colour and opacity ------------------------------------------------------------------
    // Opacity 0..255; with cascading enabled a node's displayed opacity is its own times its
    // parent's displayed opacity / 255.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    // --- Children --------------------------------------------------------------------------
    // Retains the child; a child added to a running node enters at once.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // Children in draw order: by local z, then arrival.
    const std::vector<Node*>& getChildren() const { return _children; }
    // Room for `count` children without the list growing (a skeleton that will carry the arrows
    // stuck in it gets its room when the actor is made, not with each arrow).
    void reserveChildren(size_t count) { _children.reserve(count); }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // With cleanup the child's actions, schedules and listeners are dropped (after it exits).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Gives `child` a new local z; it counts as the latest arrival among equals.
    void reorderChild(Node* child, int localZOrder);
    // Children are kept ordered on every change; this exists for callers that expect to ask.
    void sortAllChildren() {}

    // --- Transforms ------------------------------------------------------------------------
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    // Points of world space to the node's own space (origin at its bottom left) and back.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // As above with the node's anchor as the origin of its space.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned bounds when rotated).
    Rect getBoundingBox() const;

    // --- Lifecycle -------------------------------------------------------------------------
    // Entering resumes the node and then enters its children; exiting pauses it and then exits
    // its children. Overrides call the base first.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions, schedules and listeners of the node and, recursively, of its children.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    // Holds (and releases) the node's schedules, actions and listeners; not its children's.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    // --- Schedules -------------------------------------------------------------------------
    // Per-frame update; `dt` in seconds. Overrides call Node::update(dt) so components run.
    virtual void update(float dt);
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    // Lower priorities update first.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Every frame. Callbacks keep their captures inside (Scheduler::kCallbackCapacity bytes).
    void schedule(Scheduler::Callback callback, std::string_view key);
    // Every `interval` seconds.
    void schedule(Scheduler::Callback callback, float interval, std::string_view key);
    // After `delay` seconds (or `interval` when not positive), then `repeat` more times every
    // `interval` seconds; `repeat` may be kRepeatForever.
    void schedule(Scheduler::Callback callback, float interval, unsigned int repeat, float delay,
                  std::string_view key);
    // Once after `delay` seconds; a zero delay runs in the next frame.
    void scheduleOnce(Scheduler::Callback callback, float delay, std::string_view key);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    // Drops every keyed schedule and the update.
    void unscheduleAllCallbacks();

    // --- Actions ---------------------------------------------------------------------------
    // Starts `action` on this node (paused until the node runs); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Components ------------------------------------------------------------------------
    // False when a component of the same name is already there. The node updates its components
    // every frame while it runs.
    bool addComponent(Component* component);
    // By view, so looking up a family name allocates nothing.
    Component* getComponent(std::string_view name) const;
    // The named component if it is a T, else null.
    template <class T>
    T* getComponent(std::string_view name) const {
        return dynamic_cast<T*>(getComponent(name));
    }
    // Typed access by family: T names its family in a static `kName` (derived classes inherit
    // their base's) and makes itself with a static `create()`. Null when a component of that
    // family is already there, or when T cannot be made or added.
    template <class T>
    T* addComponent() {
        if (getComponent(T::kName) != nullptr) {
            return nullptr;
        }
        T* component = T::create();
        if (component == nullptr) {
            return nullptr;
        }
        component->setName(T::kName);
        return addComponent(component) ? component : nullptr;
    }
    // The component of T's family when it is a T, else null.
    template <class T>
    T* getComponent() const {
        return dynamic_cast<T*>(getComponent(T::kName));
    }
    bool removeComponent(const std::string& name);
    bool removeComponent(Component* component);
    void removeAllComponents();

    // The director's services this node was made with.
    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // --- Drawing ---------------------------------------------------------------------------
    // Draws the subtree: children below zero, this node, the other children. Virtual so a node
    // can wrap its subtree (a clipping rectangle pushes its clip around it).
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone; a plain node draws nothing. Drawable kinds submit their triangles.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

protected:
    // Makes the node cover the visible screen from its bottom-left corner (scenes and layers).
    void coverVisibleArea();
    // Children of a cascading node follow its displayed opacity and colour.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty() { _transformDirty = true; }

    Vec2 _position;
    float _rotation = 0.0f;  // degrees clockwise
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    Vec2 _anchorPoint;
    Size _contentSize;
    bool _ignoreAnchorPointForPosition = false;
    bool _visible = true;
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;

    int _tag = INVALID_TAG;
    std::string _name;
    int _localZOrder = 0;
    float _globalZOrder = 0.0f;
    uint64_t _orderOfArrival = 0;
    uint64_t _nextChildArrival = 0;

    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    bool _cascadeOpacity = false;
    Color3B _realColor;
    Color3B _displayedColor;
    bool _cascadeColor = false;

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    bool _running = false;
    bool _paused = false;
    std::unique_ptr<ComponentContainer> _components;
};

}  // namespace engine
