/*
 * Implements the scene tree: placement, colour and opacity, child ownership, entering and leaving
 * the scene, and drawing. A parent holds one reference to each child and keeps the children sorted
 * by z, and both insertion and the drawing walk rely on that order. Setters mark the cached matrix
 * dirty and it is rebuilt when next asked for, while displayed colour and opacity are pushed down
 * the tree at once. Schedules, actions and listeners live in services shared through the director,
 * keyed by the node. They are held paused while the node is outside the scene, resumed by
 * onEnter() and dropped by cleanup().
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/engine/ActionManager.h"
#include "platform/engine/ComponentContainer.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Touch.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Multiplies two channels as fractions of 255, rounding down: 128 under 128 gives 16384 / 255 =
// 64. A parent value of 255 leaves the channel unchanged, which is why callers pass 255 or white
// for "no parent influence".
uint8_t scaleChannel(uint8_t value, uint8_t parent) {
    return static_cast<uint8_t>(static_cast<unsigned>(value) * parent / 255u);
}

// Calls `fn` on each child that is still a child when its turn comes. The children are retained
// for the walk because a child's notification may remove its siblings. The snapshot lies on one
// stack of the thread, so nested walks (a child entering its own children) share its memory and
// entering or leaving the scene allocates nothing once the stack has grown.
template <class Fn>
void forEachChildSafely(Node* parent, const std::vector<Node*>& children, Fn fn) {
    if (children.empty()) return;
    thread_local std::vector<Node*> stack;
    const size_t begin = stack.size();
    stack.insert(stack.end(), children.begin(), children.end());
    const size_t end = stack.size();
    for (size_t i = begin; i < end; ++i) stack[i]->retain();
    // By index: a nested walk may grow (and move) the stack.
    for (size_t i = begin; i < end; ++i) {
        Node* child = stack[i];
        // An earlier child's notification may have detached this one; it is then skipped, though
        // its memory is still held by the snapshot's reference.
        if (child->getParent() == parent) fn(child);
    }
    for (size_t i = begin; i < end; ++i) stack[i]->release();
    // Shrunk only after the releases: a release may destroy a child, and a walk started from there
    // stacks its entries above this range and removes them again.
    stack.resize(begin);
}

}  // namespace

// With the anchor ignored for placement, the position gives the bottom-left corner, while rotation
// and scale still turn about the middle.
void Node::coverVisibleArea() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
}

Node* Node::create() {
    return createInitialised(new Node());
}

// The services are looked up once and kept for the node's whole life. They must outlive every
// node, since the destructor still calls the dispatcher and the scheduler.
Node::Node()
    : _scheduler(Director::getInstance()->getScheduler()),
      _actionManager(Director::getInstance()->getActionManager()),
      _eventDispatcher(Director::getInstance()->getEventDispatcher()) {}

Node::~Node() {
    assert(!_running && "a running node is owned by its parent and cannot be destroyed");
    for (Node* child : _children) {
        // A child that someone else also retains survives this node, so its parent pointer must
        // not be left dangling.
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    // Components go before the listeners and schedules are removed, so whatever they register
    // under this node on the way out is dropped too.
    _components.reset();
    _eventDispatcher->removeEventListenersForTarget(this);
    _scheduler->purgeTarget(this);
    // No actions can be left: the action manager retains the targets of its actions.
}

bool Node::init() {
    return true;
}

// --- Placement -------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

void Node::setScale(float scale) {
    _scaleX = _scaleY = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
    markTransformDirty();
}

// Meaningful only while both axes are scaled alike; with asserts compiled out it returns the x
// scale.
float Node::getScale() const {
    assert(_scaleX == _scaleY && "getScale of a node scaled differently on each axis");
    return _scaleX;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

// The anchor is a fraction of the content size: (0.5, 0.5) of a 200 by 100 node is (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

// The anchor's offset in points depends on the size, so a resize also invalidates the matrix.
void Node::setContentSize(const Size& size) {
    _contentSize = size;
    markTransformDirty();
}

void Node::setVisible(bool visible) {
    _visible = visible;
}

void Node::setLocalZOrder(int z) {
    if (z == _localZOrder) return;
    if (_parent) {
        // The parent must move the node within its sorted list; writing the z alone would break
        // the order that insertChild() and visit() depend on.
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

// --- Colour and opacity ----------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    updateDisplayedOpacity(_parent && _parent->_cascadeOpacity ? _parent->_displayedOpacity : 255);
}

// `parentOpacity` is the parent's displayed value, or 255 when the parent does not cascade. The
// recursion stops at a node that does not cascade, because nothing below it depends on its value.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = scaleChannel(_realOpacity, parentOpacity);
    if (_cascadeOpacity) {
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    // Turning the cascade off passes 255, which returns each child to its own opacity.
    for (Node* child : _children) child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateDisplayedColor(_parent && _parent->_cascadeColor ? _parent->_displayedColor : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor =
        Color3B(scaleChannel(_realColor.r, parentColor.r), scaleChannel(_realColor.g, parentColor.g),
                scaleChannel(_realColor.b, parentColor.b));
    if (_cascadeColor) {
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    for (Node* child : _children) child->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
}

// --- Children --------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    assert(child);
    addChild(child, child->_localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    assert(child);
    child->_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    assert(child);
    child->_name = name;
    addChild(child, localZOrder);
}

// The other overloads end here. The child's displayed colour and opacity are settled before it
// enters, so its onEnter() already sees the final values. Under a parent outside the scene it only
// gets attached, and enters later with the parent.
void Node::addChild(Node* child, int localZOrder) {
    assert(child && "addChild of null");
    assert(child != this && "a node cannot be its own child");
    assert(child->_parent == nullptr && "the child already has a parent");
    // This is the parent's own reference, given back by detachChild() or by the destructor.
    child->retain();
    child->_parent = this;
    insertChild(child, localZOrder);
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::WHITE);
    if (_running && !child->_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Places the child in the sorted list; the reference count and parent pointer are the caller's
// business. With siblings at z -1, 0, 0, 2, a new child at z 0 goes to index 3, just before the 2.
void Node::insertChild(Node* child, int localZOrder) {
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = _nextChildArrival++;
    // The newest arrival goes after every sibling of the same or lower z.
    auto at = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                               [](int z, const Node* sibling) { return z < sibling->_localZOrder; });
    _children.insert(at, child);
}

void Node::reorderChild(Node* child, int localZOrder) {
    assert(child && child->_parent == this);
    auto it = std::find(_children.begin(), _children.end(), child);
    assert(it != _children.end());
    // Taken out before its z changes, since the binary search in insertChild() needs a sorted
    // list. The parent's reference carries over, so nothing is retained or released. Even with an
    // unchanged z, the child moves behind its equals.
    _children.erase(it);
    insertChild(child, localZOrder);
}

// Looks at direct children only; when several share the tag, the first in drawing order wins.
Node* Node::getChildByTag(int tag) const {
    assert(tag != INVALID_TAG && "getChildByTag with the invalid tag");
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    // Null is accepted, so removing by a tag or name that no child has does nothing.
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    child->retain();  // alive through its exit and cleanup, whatever they remove
    if (child->_running) child->onExit();
    // Cleanup after exit, so that anything the exit notification started is dropped as well.
    if (cleanup) child->cleanup();
    // Searched for only now, because the exit and cleanup calls may have changed the list or
    // already removed this child. The check makes sure the parent's reference is released once.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end() && child->_parent == this) {
        _children.erase(it);
        child->_parent = nullptr;
        // Without a parent, the node shows its own opacity and colour again.
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(Color3B::WHITE);
        child->release();
    }
    // Balances the retain at the top and may destroy the child, so nothing may touch it
    // afterwards.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Walks a snapshot, since each detach shortens `_children`. A new child added by a
    // notification during the walk is not in the snapshot and stays.
    forEachChildSafely(this, _children, [this, cleanup](Node* child) { detachChild(child, cleanup); });
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so the node may be gone when this returns.
    if (_parent) _parent->removeChild(this, cleanup);
}

// --- Transforms ------------------------------------------------------------------------------

const AffineTransform& Node::getNodeToParentTransform() const {
    if (_transformDirty) {
        // For example, a 100 by 50 node anchored at its middle, at position (200, 100) with scale
        // 2, has its anchor at (50, 25), and its bottom-left corner lands on (200 - 100, 100 - 50)
        // = (100, 50). With the anchor ignored, x and y first become (250, 125) and the corner
        // lands on (150, 75).
        Vec2 anchor = getAnchorPointInPoints();
        float x = _position.x, y = _position.y;
        if (_ignoreAnchorPointForPosition) {
            x += anchor.x;
            y += anchor.y;
        }
        float radians = _rotation * kDegreesToRadians;
        float cosine = _rotation == 0.0f ? 1.0f : std::cos(radians);
        float sine = _rotation == 0.0f ? 0.0f : std::sin(radians);
        // Clockwise rotation: +x turns towards -y.
        float a = cosine * _scaleX, b = -sine * _scaleX;
        float c = sine * _scaleY, d = cosine * _scaleY;
        // Rotation and scale happen about the anchor, which then lands on (x, y).
        _transform =
            AffineTransform(a, b, c, d, x - (a * anchor.x + c * anchor.y), y - (b * anchor.x + d * anchor.y));
        _transformDirty = false;
    }
    return _transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    // Each ancestor's matrix multiplies from the left, so the node's own transform applies first
    // and the root's last. The product is not cached, so the cost grows with depth.
    for (const Node* p = _parent; p; p = p->_parent) transform = p->getNodeToParentTransform() * transform;
    return transform;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor instead of the bottom-left corner: (120, 60) in a node whose anchor
    // is at (100, 50) becomes (20, 10).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    assert(touch);
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    assert(touch);
    return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    // In the parent's space, from this node's content size alone; children reaching outside it do
    // not count.
    return getNodeToParentTransform().applyToRect(Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height));
}

// --- Lifecycle -------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added during the walk enters through addChild();
    // the check on `_running` below keeps any child from entering twice.
    _running = true;
    // Schedules and actions added outside the scene were registered paused, and start here. This
    // also clears a pause() made before entering.
    resume();
    forEachChildSafely(this, _children, [](Node* child) {
        if (!child->_running) child->onEnter();
    });
    if (_components) _components->onOwnerEnter();
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely(this, _children, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExit() {
    if (_components) _components->onOwnerExit();
    // Cleared before the children leave, so a child added during the walk is not entered.
    // Schedules and actions are only paused, so a node removed without cleanup picks them up when
    // it enters again.
    _running = false;
    pause();
    forEachChildSafely(this, _children, [](Node* child) {
        if (child->_running) child->onExit();
    });
}

// Drops the actions, schedules and listeners of the whole subtree but leaves the children
// attached. Skipping it on removal can keep a node alive, since the action manager retains its
// targets.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    _eventDispatcher->removeEventListenersForTarget(this);
    // By index: a child's cleanup does not remove children, but it must not crash if one does.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->cleanup();
}

// Affects this node only, not its children. The flag is kept so that schedules and actions added
// in the meantime start paused as well.
void Node::pause() {
    _paused = true;
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
}

void Node::resume() {
    _paused = false;
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
}

// --- Schedules -------------------------------------------------------------------------------

void Node::update(float dt) {
    // Components run from here, so an override that does not call Node::update() stops them.
    if (_components) _components->visit(dt);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The node keeps itself alive through its own update, which may remove it from the scene.
    _scheduler->scheduleUpdate(this, priority, !_running || _paused, [this](float dt) {
        retain();
        update(dt);
        // May destroy the node, so it has to be the last thing the callback does.
        release();
    });
}

void Node::unscheduleUpdate() {
    _scheduler->unscheduleUpdate(this);
}

void Node::schedule(Scheduler::Callback callback, std::string_view key) {
    schedule(std::move(callback), 0.0f, kRepeatForever, 0.0f, key);
}

void Node::schedule(Scheduler::Callback callback, float interval, std::string_view key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(Scheduler::Callback callback, float interval, unsigned int repeat, float delay,
                    std::string_view key) {
    assert(callback && "schedule of an empty callback");
    // The node is retained around each run, as for update(): the callback may remove it.
    _scheduler->schedule(std::move(callback), this, interval, repeat, delay, !_running || _paused, key, this);
}

void Node::scheduleOnce(Scheduler::Callback callback, float delay, std::string_view key) {
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(std::string_view key) {
    _scheduler->unschedule(key, this);
}

bool Node::isScheduled(std::string_view key) const {
    return _scheduler->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    _scheduler->unscheduleAllForTarget(this);
}

// --- Actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction of null");
    // An action given to a node outside the scene waits, paused, until onEnter() resumes it.
    _actionManager->addAction(action, this, !_running || _paused);
    return action;
}

void Node::stopAllActions() {
    _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return _actionManager->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

// --- Components ------------------------------------------------------------------------------

bool Node::addComponent(Component* component) {
    if (!_components) _components = std::make_unique<ComponentContainer>(this);
    // A refused component leaves the node's update schedule untouched.
    if (!_components->add(component)) return false;
    // Components run from the node's update; a node that already updates keeps its priority.
    if (!_scheduler->isUpdateScheduled(this)) scheduleUpdate();
    return true;
}

Component* Node::getComponent(std::string_view name) const {
    return _components ? _components->get(name) : nullptr;
}

bool Node::removeComponent(const std::string& name) {
    return _components && _components->remove(name);
}

bool Node::removeComponent(Component* component) {
    return _components && _components->remove(component);
}

void Node::removeAllComponents() {
    if (_components) _components->removeAll();
}

// --- Drawing ---------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hides the whole subtree, as the children are reached only from here.
    if (!_visible) return;
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    size_t i = 0;
    // Relies on the sorted list: children at z -1, 0 and 3 draw as -1, the node itself, 0, 3, so
    // negative z lies behind the node. The walk indexes the live list without retaining anything,
    // so drawing must not add, remove or reorder children.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, nodeToWorld);
}

// A plain node draws nothing itself and serves to group and transform its children.
void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
