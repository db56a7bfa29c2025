/*
 * Keeps an object's placement, look and visibility in top-left coordinates and mirrors them onto
 * an engine node whose y runs upwards. Setters store the value, record it in the settings of the
 * page now showing, and update the node. When a controller changes page, applyPage sends the
 * stored values back through the same setters with recording switched off. Visibility is computed
 * from the object's own flag, its controllers' pages and its group, and hit tests use that same
 * result.
 */
#include "platform/ui/UIObject.h"

#include <cassert>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITouchEvent.h"

namespace ui {

UIObject::UIObject() {
    _displayNode = engine::Node::create();
    // The object keeps its own reference, so the node lives on while it hangs in no engine tree;
    // the destructor gives it back.
    _displayNode->retain();
    _displayNode->setCascadeOpacityEnabled(true);
    _displayNode->setCascadeColorEnabled(true);
    syncNodePlacement();
}

UIObject::~UIObject() {
    // The parent retains its children, so a destroyed object has no parent any more; its node may
    // still hang in an engine tree when a caller added it there by hand.
    if (_displayNode->getParent()) _displayNode->removeFromParentAndCleanup(true);
    _displayNode->release();
}

void UIObject::setPosition(float x, float y) {
    if (x == _x && y == _y) return;
    _x = x;
    _y = y;
    // Recording comes after the fields are set, because it copies them. It is skipped while a page
    // is applied, as those values come from the settings themselves.
    if (!_applyingPage) recordPagePosition();
    syncNodePlacement();
}

void UIObject::setSize(float width, float height) {
    // Negative sizes become zero before the comparison, so -5 on an object already 0 wide counts
    // as no change.
    width = width < 0.0f ? 0.0f : width;
    height = height < 0.0f ? 0.0f : height;
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    syncNodePlacement();
    onSizeChanged();
}

void UIObject::setPivot(float x, float y, bool asAnchor) {
    _pivotX = x;
    _pivotY = y;
    _pivotAsAnchor = asAnchor;
    syncNodePlacement();
}

void UIObject::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    // Scale is not part of the page settings, so unlike rotation it is not recorded and page
    // changes leave it alone.
    _displayNode->setScale(scaleX, scaleY);
}

void UIObject::setRotation(float degrees) {
    _rotation = degrees;
    if (!_applyingPage) recordPageLook();
    _displayNode->setRotation(degrees);
}

void UIObject::setVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    // The node is updated first, so the hook runs with the new state in place.
    syncNodeVisibility();
    onVisibilityChanged();
}

bool UIObject::isDisplayed() const {
    if (!_visible || !pageAllowsDisplay()) return false;
    if (!_group.empty() && _parent) {
        // A group shows its members only while it shows itself.
        UIGroup* group = dynamic_cast<UIGroup*>(_parent->getChild(_group));
        // A group that names itself is skipped, which would otherwise recurse without end. A group
        // inside another is checked through its own isDisplayed, and a name that matches no group
        // hides nothing.
        if (group && group != this && !group->isDisplayed()) return false;
    }
    return true;
}

void UIObject::setTouchable(bool touchable) {
    _touchable = touchable;
    if (!_applyingPage) recordPageLook();
}

void UIObject::setGrayed(bool grayed) {
    if (grayed == _grayed) return;
    _grayed = grayed;
    if (!_applyingPage) recordPageLook();
    refreshDisplay();
}

// One grayed ancestor is enough, so a child can be drawn gray while its own flag is false.
bool UIObject::isGrayedEffective() const {
    for (const UIObject* object = this; object; object = object->_parent) {
        if (object->_grayed) return true;
    }
    return false;
}

void UIObject::setAlpha(float alpha) {
    _alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
    if (!_applyingPage) recordPageLook();
    // Opacity is rounded to the nearest step: an alpha of 0.5 gives 127.5 and becomes 128.
    _displayNode->setOpacity(static_cast<uint8_t>(std::lround(_alpha * 255.0f)));
}

// Text and icon calls do nothing in the base, so callers can use them on an object of another
// kind; kinds that have such content override them.
void UIObject::setText(const std::string&) {}

std::string UIObject::getText() const {
    return {};
}

void UIObject::setIcon(const std::string&) {}

std::string UIObject::getIcon() const {
    return {};
}

void UIObject::removeFromParent() {
    if (_parent) _parent->removeChild(this);
}

UIRoot* UIObject::getRoot() const {
    const UIObject* top = this;
    while (top->_parent) top = top->_parent;
    // The climb ends at the topmost object, so a tree not attached to a root gives null.
    return dynamic_cast<UIRoot*>(const_cast<UIObject*>(top));
}

void UIObject::setGroup(const std::string& group) {
    _group = group;
    // Applied at once, since the new group may be hidden or the old one may have been hiding the
    // object.
    syncNodeVisibility();
}

// The y is flipped once in the topmost object's box and once in this one's. With a top height of
// 600, root y 100 becomes 500 for the engine; if that lands at 40 in a node 50 high, the local y
// is 10.
engine::Vec2 UIObject::rootToLocal(const engine::Vec2& rootPoint) const {
    const UIObject* top = this;
    while (top->_parent) top = top->_parent;
    engine::Vec2 world =
        top->_displayNode->convertToWorldSpace(engine::Vec2(rootPoint.x, top->_height - rootPoint.y));
    engine::Vec2 local = _displayNode->convertToNodeSpace(world);
    return {local.x, _height - local.y};
}

// The inverse of rootToLocal, with the same two flips in the opposite order.
engine::Vec2 UIObject::localToRoot(const engine::Vec2& localPoint) const {
    const UIObject* top = this;
    while (top->_parent) top = top->_parent;
    engine::Vec2 world =
        _displayNode->convertToWorldSpace(engine::Vec2(localPoint.x, _height - localPoint.y));
    engine::Vec2 inTop = top->_displayNode->convertToNodeSpace(world);
    return {inTop.x, top->_height - inTop.y};
}

bool UIObject::containsRootPoint(const engine::Vec2& rootPoint) const {
    engine::Vec2 local = rootToLocal(rootPoint);
    // The test runs in local space, so scale and rotation are already accounted for. Points
    // exactly on an edge count as inside.
    return local.x >= 0.0f && local.x <= _width && local.y >= 0.0f && local.y <= _height;
}

UIObject* UIObject::hitTest(const engine::Vec2& rootPoint) {
    if (!isDisplayed() || !_touchable || !_displayNode->isRunning()) return nullptr;
    return containsRootPoint(rootPoint) ? this : nullptr;
}

void UIObject::addPageSettings(const PageSettings& settings) {
    assert(settings.controller && "page settings need their controller");
    _pageSettings.push_back(settings);
    // Applied at once, so the object takes on the page already showing without waiting for a
    // change.
    applyPage(*settings.controller);
}

void UIObject::applyPage(const Controller& controller) {
    int page = controller.getSelectedIndex();
    // The setters below would otherwise record into all the object's settings, including those of
    // other controllers, and overwrite their stored values.
    _applyingPage = true;
    bool visibilityChanged = false;
    for (const PageSettings& settings : _pageSettings) {
        if (settings.controller != &controller) continue;
        if (!settings.visibleOn.empty()) visibilityChanged = true;
        if (!settings.hasPosition.empty()) {
            // A page without its own entry, or an index outside the table, falls back to the
            // default. With hasPosition {false, true}, page 1 uses positions[1] and page 0 uses
            // defaultPosition.
            bool own = page >= 0 && page < static_cast<int>(settings.hasPosition.size()) &&
                       settings.hasPosition[static_cast<size_t>(page)];
            const engine::Vec2& p =
                own ? settings.positions[static_cast<size_t>(page)] : settings.defaultPosition;
            setPosition(p.x, p.y);
        }
        if (!settings.hasLook.empty()) {
            bool own = page >= 0 && page < static_cast<int>(settings.hasLook.size()) &&
                       settings.hasLook[static_cast<size_t>(page)];
            const PageLook& look = own ? settings.looks[static_cast<size_t>(page)] : settings.defaultLook;
            setAlpha(look.alpha);
            setRotation(look.rotation);
            setGrayed(look.grayed);
            setTouchable(look.touchable);
        }
    }
    _applyingPage = false;
    // Visibility waits until the loop is done, so the node and the hook are updated once however
    // many settings match.
    if (visibilityChanged) {
        syncNodeVisibility();
        onVisibilityChanged();
    }
}

// Every setting with a visibility table must agree, so two controllers act as an "and". A page
// outside the table hides the object, while an empty table has no say.
bool UIObject::pageAllowsDisplay() const {
    for (const PageSettings& settings : _pageSettings) {
        if (settings.visibleOn.empty()) continue;
        int page = settings.controller->getSelectedIndex();
        if (page < 0 || page >= static_cast<int>(settings.visibleOn.size()) ||
            !settings.visibleOn[static_cast<size_t>(page)])
            return false;
    }
    return true;
}

void UIObject::recordPagePosition() {
    // A position set by code while a page is showing becomes that page's position (or the default
    // of pages without their own), so switching away and back keeps it.
    for (PageSettings& settings : _pageSettings) {
        if (settings.hasPosition.empty()) continue;
        int page = settings.controller->getSelectedIndex();
        if (page >= 0 && page < static_cast<int>(settings.hasPosition.size()) &&
            settings.hasPosition[static_cast<size_t>(page)]) {
            settings.positions[static_cast<size_t>(page)] = engine::Vec2(_x, _y);
        } else {
            settings.defaultPosition = engine::Vec2(_x, _y);
        }
    }
}

PageLook UIObject::currentLook() const {
    PageLook look;
    look.alpha = _alpha;
    look.rotation = _rotation;
    look.grayed = _grayed;
    look.touchable = _touchable;
    return look;
}

// The whole look is stored, not just the value that changed: setting alpha on a page also saves
// the current rotation, graying and touchability for it.
void UIObject::recordPageLook() {
    for (PageSettings& settings : _pageSettings) {
        if (settings.hasLook.empty()) continue;
        int page = settings.controller->getSelectedIndex();
        if (page >= 0 && page < static_cast<int>(settings.hasLook.size()) &&
            settings.hasLook[static_cast<size_t>(page)]) {
            settings.looks[static_cast<size_t>(page)] = currentLook();
        } else {
            settings.defaultLook = currentLook();
        }
    }
}

void UIObject::handleTouchBegin(UITouchEvent& event) {
    if (_onTouchBegin) _onTouchBegin(event);
}

void UIObject::handleTouchMove(UITouchEvent& event) {
    if (_onTouchMove) _onTouchMove(event);
}

void UIObject::handleTouchEnd(UITouchEvent& event) {
    if (_onTouchEnd) _onTouchEnd(event);
}

void UIObject::handleClick(UITouchEvent& event) {
    if (_onClick) _onClick(event);
}

void UIObject::refreshDisplay() {
    syncNodePlacement();
    syncNodeVisibility();
    onLookChanged();
}

// The parent's height enters the y position, so a child must be placed again when that height
// changes. Without a parent component the engine parent's height is used, and failing that the
// object's own.
void UIObject::syncNodePlacement() {
    // The engine node sits at the pivot with the pivot as its anchor; the engine's y runs up from
    // the bottom of the parent's box.
    float parentHeight =
        _parent ? _parent->getHeight()
                : (_displayNode->getParent() ? _displayNode->getParent()->getContentSize().height : _height);
    // With x 10, width 100 and pivot 0.5, the node sits at 60, or at 10 when the position already
    // means the pivot.
    float pivotX = _pivotAsAnchor ? _x : _x + _pivotX * _width;
    float pivotY = _pivotAsAnchor ? _y : _y + _pivotY * _height;
    _displayNode->setContentSize(engine::Size(_width, _height));
    // The pivot is measured from the top and the engine's anchor from the bottom, so a pivot y of
    // 0 becomes an anchor of 1. With y 20 in a parent 200 high, that top edge lies at 180.
    _displayNode->setAnchorPoint(engine::Vec2(_pivotX, 1.0f - _pivotY));
    _displayNode->setPosition(pivotX, parentHeight - pivotY);
}

void UIObject::syncNodeVisibility() {
    _displayNode->setVisible(isDisplayed());
}

}  // namespace ui
