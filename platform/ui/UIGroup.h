// A named group of a component's children: it has no look of its own, and its members show only
// while it shows (screens find members by the group's name, e.g. the cells of a calendar).
#pragma once

#include "platform/ui/UIObject.h"

namespace ui {

class UIGroup : public UIObject {
public:
    static UIGroup* create();
    // A group is never the target of a touch; its members are.
    UIObject* hitTest(const engine::Vec2&) override { return nullptr; }

protected:
    UIGroup() = default;
    void onVisibilityChanged() override;
};

}  // namespace ui
