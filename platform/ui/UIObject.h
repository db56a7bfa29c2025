// The base of everything on a UI screen: name, placement in the parent's top-left space (points, y
// down), size, pivot, visibility, touchability, grayed look, alpha, scale, rotation, per-page settings
// under the parent's controllers, touch and click handlers, and the engine node that displays it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {
class Node;
}

namespace ui {

class Controller;
class UIComponent;
class UIRoot;
class UITouchEvent;

using TouchHandler = std::function<void(UITouchEvent&)>;

// What a page of a controller gives an object besides visibility and position.
struct PageLook {
    float alpha = 1.0f;
    float rotation = 0.0f;  // degrees clockwise
    bool grayed = false;
    bool touchable = true;
};

// The settings of one object under one controller of its parent: on which pages it shows, and the
// position and look of the pages that name one (other pages use the object's own values).
struct PageSettings {
    Controller* controller = nullptr;
    std::vector<bool> visibleOn;          // by page index; empty: visibility not set by pages
    std::vector<bool> hasPosition;        // by page index
    std::vector<engine::Vec2> positions;  // by page index
    engine::Vec2 defaultPosition;         // pages without a position of their own
    std::vector<bool> hasLook;            // by page index
    std::vector<PageLook> looks;          // by page index
    PageLook defaultLook;                 // pages without a look of their own
};

class UIObject : public engine::Ref {
public:
    ~UIObject() override;

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    // The "ui://Package/item" the object was built from; empty for objects made by code.
    const std::string& getSourceUrl() const { return _sourceUrl; }
    void setSourceUrl(const std::string& url) { _sourceUrl = url; }

    // --- Placement (points, parent's space, origin top left, y down) -------------------------
    // The top-left corner, or the pivot's place when the pivot is the anchor.
    void setPosition(float x, float y);
    void setPosition(const engine::Vec2& position) { setPosition(position.x, position.y); }
    float getX() const { return _x; }
    float getY() const { return _y; }
    engine::Vec2 getPosition() const { return {_x, _y}; }
    void setSize(float width, float height);
    float getWidth() const { return _width; }
    float getHeight() const { return _height; }
    engine::Size getSize() const { return {_width, _height}; }
    // Pivot as a fraction of the size (0,0 top left); scale and rotation turn about it. With
    // `asAnchor` the position places the pivot instead of the top-left corner.
    void setPivot(float x, float y, bool asAnchor = false);
    engine::Vec2 getPivot() const { return {_pivotX, _pivotY}; }
    bool isPivotAsAnchor() const { return _pivotAsAnchor; }
    void setScale(float scaleX, float scaleY);
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees clockwise about the pivot.
    void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    // --- Look ---------------------------------------------------------------------------------
    // The object's own flag; it shows only when its pages and its group also let it.
    void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    // Own flag, the current pages of the parent's controllers and the group it belongs to.
    bool isDisplayed() const;
    // An untouchable object and everything inside it hear no touches.
    void setTouchable(bool touchable);
    bool isTouchable() const { return _touchable; }
    // Drawn desaturated, with everything inside it.
    void setGrayed(bool grayed);
    bool isGrayed() const { return _grayed; }
    // Own flag or that of any ancestor.
    bool isGrayedEffective() const;
    // 0..1; multiplies down the tree.
    void setAlpha(float alpha);
    float getAlpha() const { return _alpha; }

    // --- Text and icon (kinds that have one override these; the base has none) ----------------
    virtual void setText(const std::string& text);
    virtual std::string getText() const;
    virtual void setIcon(const std::string& url);
    virtual std::string getIcon() const;

    // --- Tree ---------------------------------------------------------------------------------
    UIComponent* getParent() const { return _parent; }
    void removeFromParent();
    // The root above this object, or null while it is not attached to one.
    UIRoot* getRoot() const;
    // Name of the group among its siblings that it belongs to; empty for none.
    const std::string& getGroup() const { return _group; }
    void setGroup(const std::string& group);
    // The engine node that displays the object; add engine nodes to it to draw inside the object
    // (its space is the object's box with the origin at the bottom left).
    engine::Node* getDisplayNode() const { return _displayNode; }

    template <class T>
    T* as() {
        return dynamic_cast<T*>(this);
    }

    // --- Touch ----------------------------------------------------------------------------------
    // One handler of each kind; setting one replaces the previous, an empty one removes it. Begin
    // reaches the object the touch began on and then its ancestors; move and end reach objects
    // that captured the touch, and end also reaches the begin chain when the finger lifts inside.
    // Click fires on release inside the object the touch began on, and bubbles the same way.
    void onTouchBegin(TouchHandler handler) { _onTouchBegin = std::move(handler); }
    void onTouchMove(TouchHandler handler) { _onTouchMove = std::move(handler); }
    void onTouchEnd(TouchHandler handler) { _onTouchEnd = std::move(handler); }
    void onClick(TouchHandler handler) { _onClick = std::move(handler); }
    bool hasTouchHandlers() const { return _onTouchBegin || _onTouchMove || _onTouchEnd || _onClick; }

    // Conversion between the root's space and the object's own (both top left, y down).
    engine::Vec2 rootToLocal(const engine::Vec2& rootPoint) const;
    engine::Vec2 localToRoot(const engine::Vec2& localPoint) const;
    // The deepest displayed, touchable object at `rootPoint`: this one or one inside it.
    virtual UIObject* hitTest(const engine::Vec2& rootPoint);
    // Whether `rootPoint` lies inside the object's own box (any rotation and scale).
    bool containsRootPoint(const engine::Vec2& rootPoint) const;

    // --- Used by the toolkit -------------------------------------------------------------------
    // Per-page settings under controllers of the parent.
    void addPageSettings(const PageSettings& settings);
    const std::vector<PageSettings>& getPageSettings() const { return _pageSettings; }
    // Applies the settings that belong to `controller` for its selected page.
    void applyPage(const Controller& controller);
    // Called by the root while delivering a touch (after the object's own handler).
    virtual void handleTouchBegin(UITouchEvent& event);
    virtual void handleTouchMove(UITouchEvent& event);
    virtual void handleTouchEnd(UITouchEvent& event);
    virtual void handleClick(UITouchEvent& event);
    // Refreshes the display after the parent's size or an ancestor's grayed or display state
    // changed.
    virtual void refreshDisplay();
    // Set by the parent when it adopts or drops the object.
    void setParentInternal(UIComponent* parent) { _parent = parent; }

protected:
    UIObject();
    // Kinds redraw their content when the size or the effective grayed look changes.
    virtual void onSizeChanged() {}
    virtual void onLookChanged() {}
    // After the object's own visibility or its pages' visibility changed (groups tell members).
    virtual void onVisibilityChanged() {}

private:
    void syncNodePlacement();
    void syncNodeVisibility();
    bool pageAllowsDisplay() const;
    void recordPagePosition();
    void recordPageLook();
    PageLook currentLook() const;

    std::string _name;
    std::string _sourceUrl;
    std::string _group;
    float _x = 0.0f, _y = 0.0f;
    float _width = 0.0f, _height = 0.0f;
    float _pivotX = 0.0f, _pivotY = 0.0f;
    bool _pivotAsAnchor = false;
    float _scaleX = 1.0f, _scaleY = 1.0f;
    float _rotation = 0.0f;
    float _alpha = 1.0f;
    bool _visible = true;
    bool _touchable = true;
    bool _grayed = false;
    bool _applyingPage = false;  // a page is being applied: do not record it as the page's value

    UIComponent* _parent = nullptr;
    engine::Node* _displayNode = nullptr;  // retained
    std::vector<PageSettings> _pageSettings;

    TouchHandler _onTouchBegin, _onTouchMove, _onTouchEnd, _onClick;
};

}  // namespace ui
