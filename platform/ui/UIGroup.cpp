/*
 * Passes a group's visibility change to its parent component, keyed by the group's name.
 */
#include "platform/ui/UIGroup.h"

#include "platform/ui/UIComponent.h"

namespace ui {

UIGroup* UIGroup::create() {
    auto* group = new UIGroup();
    group->autorelease();
    return group;
}

void UIGroup::onVisibilityChanged() {
    if (getParent()) getParent()->groupChanged(getName());
}

}  // namespace ui
