/*
 * Keeps an ordered list of retained children and mirrors it in the engine's node tree, where list
 * order becomes draw order and, read backwards, touch order. Adding or removing a child updates
 * the list, the parent pointer and the display node, then calls onChildrenChanged() so that
 * subclasses can react. Controllers and transitions are owned here and looked up by name. Page,
 * group, size and look changes are passed on to the direct children, which update themselves.
 */
#include "platform/ui/UIComponent.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Node.h"
#include "platform/ui/Controller.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIGroup.h"

namespace ui {

// The new object is autoreleased, so a caller that keeps it must retain it or add it to a parent.
UIComponent* UIComponent::create() {
    auto* component = new UIComponent();
    component->autorelease();
    return component;
}

UIComponent::UIComponent() = default;

UIComponent::~UIComponent() {
    // Transitions first: they point at children and keep a schedule on the display node.
    _transitions.clear();
    // A child retained elsewhere outlives this component, so its parent pointer is cleared before
    // the release.
    for (UIObject* child : _children) {
        child->setParentInternal(nullptr);
        child->release();
    }
    _children.clear();
}

void UIComponent::addChild(UIObject* child) {
    addChildAt(child, getChildCount());
}

void UIComponent::addChildAt(UIObject* child, int index) {
    assert(child && child != this && "a component cannot hold null or itself");
    // Retained before leaving the old parent, whose removeChild() releases it and might otherwise
    // destroy it.
    child->retain();
    if (child->getParent()) child->getParent()->removeChild(child);
    // Clamped only after the removal, because a move within this component shortens the list:
    // addChild() on A in [A, B, C] passes 3, the list is then [B, C], and 3 becomes 2.
    index = std::clamp(index, 0, getChildCount());
    _children.insert(_children.begin() + index, child);
    child->setParentInternal(this);
    getContainerNode()->addChild(child->getDisplayNode());
    reorderDisplayNodes();
    child->refreshDisplay();
    onChildrenChanged();
}

void UIComponent::removeChild(UIObject* child) {
    auto found = std::find(_children.begin(), _children.end(), child);
    if (found == _children.end()) return;
    _children.erase(found);
    child->setParentInternal(nullptr);
    child->getDisplayNode()->removeFromParentAndCleanup(true);
    onChildrenChanged();
    // Released last, since this may destroy the child.
    child->release();
}

void UIComponent::removeChildren() {
    std::vector<UIObject*> old;
    // The list is already empty when onChildrenChanged() runs, while `old` keeps the children
    // alive until after it.
    old.swap(_children);
    for (UIObject* child : old) {
        child->setParentInternal(nullptr);
        child->getDisplayNode()->removeFromParentAndCleanup(true);
    }
    onChildrenChanged();
    for (UIObject* child : old) child->release();
}

UIObject* UIComponent::getChild(const std::string& name) const {
    for (UIObject* child : _children) {
        if (child->getName() == name) return child;
    }
    return nullptr;
}

UIObject* UIComponent::getChildAt(int index) const {
    return index >= 0 && index < getChildCount() ? _children[static_cast<size_t>(index)] : nullptr;
}

int UIComponent::getChildIndex(const UIObject* child) const {
    auto found = std::find(_children.begin(), _children.end(), child);
    return found == _children.end() ? -1 : static_cast<int>(found - _children.begin());
}

std::vector<UIObject*> UIComponent::getChildrenInGroup(const std::string& group) const {
    std::vector<UIObject*> members;
    for (UIObject* child : _children) {
        if (child->getGroup() == group) members.push_back(child);
    }
    return members;
}

// Names are not checked for duplicates; getController() returns the first match. The pointer stays
// valid as the vector grows, since each controller is allocated on its own.
Controller* UIComponent::addController(const std::string& name, const std::vector<std::string>& pages) {
    _controllers.push_back(std::make_unique<Controller>(this, name, pages));
    return _controllers.back().get();
}

Controller* UIComponent::getController(const std::string& name) const {
    for (const auto& controller : _controllers) {
        if (controller->getName() == name) return controller.get();
    }
    return nullptr;
}

Transition* UIComponent::addTransition(const std::string& name) {
    _transitions.push_back(std::make_unique<Transition>(this, name));
    return _transitions.back().get();
}

Transition* UIComponent::getTransition(const std::string& name) const {
    for (const auto& transition : _transitions) {
        if (transition->getName() == name) return transition.get();
    }
    return nullptr;
}

UIObject* UIComponent::hitTest(const engine::Vec2& rootPoint) {
    if (!isDisplayed() || !isTouchable() || !getDisplayNode()->isRunning()) return nullptr;
    // Backwards, so the child drawn on top wins. Children are asked before this box is tested, so
    // one that reaches outside it can still be hit.
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        if (UIObject* hit = (*it)->hitTest(rootPoint)) return hit;
    }
    if ((_opaque || hasTouchHandlers()) && containsRootPoint(rootPoint)) return this;
    return nullptr;
}

void UIComponent::onSizeChanged() {
    // The children's engine positions count from the bottom of this box.
    for (UIObject* child : _children) child->refreshDisplay();
}

void UIComponent::onLookChanged() {
    for (UIObject* child : _children) child->refreshDisplay();
}

void UIComponent::controllerChanged(const Controller& controller) {
    for (UIObject* child : _children) child->applyPage(controller);
}

void UIComponent::groupChanged(const std::string& group) {
    // A group inside the group shows its own members only while both show, so its members follow
    // too; each group once, so a package whose groups hold each other cannot loop.
    std::vector<std::string> changed{group};
    // Indexed, because the list grows during the loop. If group "a" holds group "b", the first
    // pass refreshes "b" and appends it, and the second refreshes the members of "b".
    for (size_t next = 0; next < changed.size(); ++next) {
        // A copy, as push_back below may move the strings.
        const std::string name = changed[next];
        for (UIObject* child : _children) {
            if (child->getGroup() != name || child->getName() == name) continue;
            child->refreshDisplay();
            if (dynamic_cast<UIGroup*>(child) &&
                std::find(changed.begin(), changed.end(), child->getName()) == changed.end())
                changed.push_back(child->getName());
        }
    }
}

void UIComponent::reorderDisplayNodes() {
    // Child order is draw order: the engine sorts siblings by z, so z follows the index.
    engine::Node* container = getContainerNode();
    // Inserting X at 1 in [A, B, C] leaves A at z 0 and gives X, B and C 1, 2 and 3. Nodes already
    // at their z are skipped.
    for (size_t i = 0; i < _children.size(); ++i) {
        engine::Node* node = _children[i]->getDisplayNode();
        if (node->getParent() == container && node->getLocalZOrder() != static_cast<int>(i))
            container->reorderChild(node, static_cast<int>(i));
    }
}

}  // namespace ui
