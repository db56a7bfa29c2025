// A UI object that holds others: children by name and in draw order, groups of children, the
// controllers whose pages switch the children's settings, and the transitions that animate them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIObject.h"

namespace ui {

class Controller;
class Transition;

class UIComponent : public UIObject {
public:
    static UIComponent* create();
    ~UIComponent() override;

    // --- Children (retained; later children draw on top) ----------------------------------------
    void addChild(UIObject* child);
    void addChildAt(UIObject* child, int index);
    void removeChild(UIObject* child);
    void removeChildren();
    // The first direct child of that name, or null.
    UIObject* getChild(const std::string& name) const;
    template <class T>
    T* getChild(const std::string& name) const {
        return dynamic_cast<T*>(getChild(name));
    }
    UIObject* getChildAt(int index) const;
    int getChildIndex(const UIObject* child) const;
    int getChildCount() const { return static_cast<int>(_children.size()); }
    const std::vector<UIObject*>& getChildren() const { return _children; }
    // The children that belong to the named group, in child order.
    std::vector<UIObject*> getChildrenInGroup(const std::string& group) const;

    // --- Controllers and transitions (owned by the component) -----------------------------------
    Controller* addController(const std::string& name, const std::vector<std::string>& pages);
    Controller* getController(const std::string& name) const;
    const std::vector<std::unique_ptr<Controller>>& getControllers() const { return _controllers; }
    Transition* addTransition(const std::string& name);
    Transition* getTransition(const std::string& name) const;

    // An opaque component is hit anywhere inside its box, not only on its children. Components with
    // a touch or click handler are always hit inside their box.
    void setOpaque(bool opaque) { _opaque = opaque; }
    bool isOpaque() const { return _opaque; }

    UIObject* hitTest(const engine::Vec2& rootPoint) override;

    // A controller's page changed: every child applies its settings for the new page.
    void controllerChanged(const Controller& controller);
    // The group of that name changed its visibility: its members show or hide with it.
    void groupChanged(const std::string& group);

protected:
    UIComponent();
    // The engine node the children's nodes hang under (a list scrolls its own).
    virtual engine::Node* getContainerNode() const { return getDisplayNode(); }
    // Kinds react to children arriving or leaving (a list lays them out).
    virtual void onChildrenChanged() {}
    void onSizeChanged() override;
    void onLookChanged() override;

private:
    void reorderDisplayNodes();

    std::vector<UIObject*> _children;  // retained
    std::vector<std::unique_ptr<Controller>> _controllers;
    std::vector<std::unique_ptr<Transition>> _transitions;
    bool _opaque = false;
};

}  // namespace ui
