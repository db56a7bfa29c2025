/*
 * Turns package descriptions into a tree of UI objects. buildComponent creates a component and its
 * controllers, then calls buildChild for each child, which calls buildComponent again for a nested
 * component. applyPageSettings then ties each child to the controllers of its owner. The order
 * matters: controllers come before children, and groups, transitions and the button or progress
 * bar setup follow once the children are in place.
 */
#include "platform/ui/ObjectFactory.h"

#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/Controller.h"
#include "platform/ui/PackageItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILoader.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UIRichText.h"
#include "platform/ui/UIShape.h"
#include "platform/ui/UIText.h"

namespace ui {

UIComponent* ObjectFactory::buildComponent(const UIPackage& package, const PackageItem& item) {
    const ComponentDesc& desc = item.component;
    UIComponent* component = nullptr;
    switch (desc.kind) {
        case ComponentKind::Button:
            component = UIButton::create();
            break;
        case ComponentKind::ProgressBar:
            component = UIProgressBar::create();
            break;
        case ComponentKind::Plain:
            component = UIComponent::create();
            break;
    }
    component->setName(item.name);
    component->setSourceUrl(UIPackage::makeURL(package.getName(), item.name));
    component->setSize(desc.width, desc.height);
    if (desc.opaque) component->setOpaque(true);
    for (const ControllerDesc& controller : desc.controllers) {
        // Controllers must exist before the children, whose page settings look them up by name and
        // size their tables by page count. No child has been added yet when the starting page is
        // selected.
        component->addController(controller.name, controller.pages)->setSelectedIndex(controller.selected);
    }
    for (const ObjectDesc& childDesc : desc.children) {
        UIObject* child = buildChild(package, childDesc);
        // A child that cannot be built is left out and the rest of the component still gets built;
        // the others keep their described order.
        if (!child) continue;
        component->addChild(child);
        applyPageSettings(*component, *child, childDesc);
    }
    // A second pass, because a group may be listed before some of its members; by now every child
    // that could be built has been added.
    for (const ObjectDesc& childDesc : desc.children) {
        if (childDesc.kind == ObjectKind::Group) component->groupChanged(childDesc.name);
    }
    for (const TransitionDesc& transitionDesc : desc.transitions) {
        Transition* transition = component->addTransition(transitionDesc.name);
        for (const TransitionTrackDesc& track : transitionDesc.tracks)
            transition->addTrack(track.target, track.property, track.keys);
        // Auto play is turned on after the tracks are added, so a transition that starts at once
        // has all of them.
        if (transitionDesc.autoPlay)
            transition->setAutoPlay(true, transitionDesc.autoPlayTimes, transitionDesc.autoPlayDelay);
    }
    if (auto* button = component->as<UIButton>()) {
        button->setSound(desc.sound);
        button->setSoundVolume(desc.soundVolume);
        // Copies what the title and icon children were built with into the button itself, so this
        // has to follow the child loop. A button without such a child skips the step.
        if (UIObject* title = button->getChild("title")) button->setTitle(title->getText());
        if (UIObject* icon = button->getChild("icon")) button->setIcon(icon->getIcon());
    }
    if (auto* bar = component->as<UIProgressBar>()) {
        // The value goes in last, when both limits and the title type are in place.
        bar->setMin(desc.min);
        bar->setMax(desc.max);
        bar->setTitleType(desc.titleType);
        bar->setValue(desc.value);
    }
    return component;
}

// Works in three steps: create the object with the settings special to its kind, apply the
// properties common to all kinds, then fill in content. Returns null when a nested component
// cannot be resolved.
UIObject* ObjectFactory::buildChild(const UIPackage& package, const ObjectDesc& desc) {
    UIObject* object = nullptr;
    switch (desc.kind) {
        case ObjectKind::Shape: {
            UIShape* shape = UIShape::create();
            shape->setShape(desc.shape, desc.fill, desc.line, desc.lineWidth, desc.cornerRadius);
            object = shape;
            break;
        }
        case ObjectKind::Image: {
            UIImage* image = UIImage::create();
            image->setSource(desc.src);
            image->setColor(desc.tint);
            // Without a size in the description, the image takes the package item's size, or the
            // texture's content size if the item is not found or has no width. An image with
            // neither keeps the size it was created with.
            if (!desc.hasSize) {
                const PackageItem* item = UIPackage::getItemByURL(desc.src);
                if (item && item->width > 0.0f) {
                    image->setSize(item->width, item->height);
                } else if (engine::Texture2D* texture = image->getSprite()->getTexture()) {
                    image->setSize(texture->getContentSize().width, texture->getContentSize().height);
                }
            }
            object = image;
            break;
        }
        case ObjectKind::Text: {
            UIText* text = UIText::create();
            text->setStyle(desc.style);
            object = text;
            break;
        }
        case ObjectKind::RichText: {
            UIRichText* text = UIRichText::create();
            text->setStyle(desc.style);
            object = text;
            break;
        }
        case ObjectKind::Loader:
            object = UILoader::create();
            break;
        case ObjectKind::List: {
            UIList* list = UIList::create();
            list->setLayout(desc.layout);
            list->setGaps(desc.lineGap, desc.itemGap);
            list->setPageMode(desc.pageMode);
            list->setDefaultItem(desc.defaultItem);
            object = list;
            break;
        }
        case ObjectKind::Group:
            object = UIGroup::create();
            break;
        case ObjectKind::Component: {
            std::string packageName, itemName;
            UIPackage::splitURL(desc.src, packageName, itemName);
            // A source in the package being built is looked up directly in it; only other packages
            // go through the global lookup by URL.
            const PackageItem* item = packageName == package.getName() ? package.getItem(itemName)
                                                                       : UIPackage::getItemByURL(desc.src);
            if (!item || item->type != PackageItemType::Component) return nullptr;
            // The nested component is built with the package it belongs to, not the caller's, so
            // that its own children and source URL resolve against the right one.
            const UIPackage* owner =
                packageName == package.getName() ? &package : UIPackage::getByName(packageName);
            if (!owner) return nullptr;
            object = buildComponent(*owner, *item);
            break;
        }
    }
    object->setName(desc.name);
    object->setGroup(desc.group);
    // Without a size of its own, a nested component keeps the size from its package item, and an
    // image the one chosen above.
    if (desc.hasSize) object->setSize(desc.width, desc.height);
    object->setPivot(desc.pivotX, desc.pivotY, desc.pivotAsAnchor);
    object->setPosition(desc.x, desc.y);
    object->setScale(desc.scaleX, desc.scaleY);
    object->setRotation(desc.rotation);
    object->setAlpha(desc.alpha);
    object->setVisible(desc.visible);
    object->setTouchable(desc.touchable);
    object->setGrayed(desc.grayed);

    // Content that depends on the size comes after it.
    switch (desc.kind) {
        case ObjectKind::Text:
        case ObjectKind::RichText:
            object->setText(desc.text);
            break;
        case ObjectKind::Loader:
            object->as<UILoader>()->setUrl(desc.src);
            break;
        case ObjectKind::List: {
            auto* list = object->as<UIList>();
            // The items are added only now, after the layout, gaps and default item from the first
            // step and the size from the second.
            for (int i = 0; i < desc.itemCount; ++i) list->addItem();
            break;
        }
        case ObjectKind::Component:
            // The settings of this one use override what buildComponent took from the shared item.
            // The flags tell a value that was not given from one given as empty or zero.
            if (desc.hasTitle) object->setText(desc.title);
            if (desc.hasIcon) object->setIcon(desc.icon);
            // Selection is only ever switched on here; an unselected description leaves the button
            // as built.
            if (auto* button = object->as<UIButton>(); button && desc.selected) button->setSelected(true);
            if (auto* bar = object->as<UIProgressBar>()) {
                // Each part is overridden on its own: with an item of 0 to 100 at 50 and only a
                // maximum of 200 given, the minimum and value are not set again.
                if (desc.hasMin) bar->setMin(desc.min);
                if (desc.hasMax) bar->setMax(desc.max);
                if (desc.hasValue) bar->setValue(desc.value);
            }
            break;
        default:
            break;
    }
    return object;
}

// Turns settings keyed by page name into tables indexed by page, one PageSettings per controller
// entry. With pages "up", "down" and "over", visibleOn holding just "down" becomes false, true,
// false. Names that are not pages are skipped, and if a page is listed twice the later entry wins.
void ObjectFactory::applyPageSettings(UIComponent& owner, UIObject& child, const ObjectDesc& desc) {
    for (const PageSettingsDesc& pagesDesc : desc.pages) {
        Controller* controller = owner.getController(pagesDesc.controller);
        if (!controller) continue;  // the reader checked it; a component built by hand may lack it
        auto pageCount = static_cast<size_t>(controller->getPageCount());
        PageSettings settings;
        settings.controller = controller;
        if (pagesDesc.hasVisibility) {
            // The flag is separate from the list: a flagged but empty list marks every page false,
            // while no flag leaves the table empty.
            settings.visibleOn.assign(pageCount, false);
            for (const std::string& page : pagesDesc.visibleOn) {
                int index = controller->getPageIndex(page);
                if (index >= 0) settings.visibleOn[static_cast<size_t>(index)] = true;
            }
        }
        if (!pagesDesc.positions.empty()) {
            // hasPosition tells a page placed at the origin from a page without an entry; the
            // described position is kept as the default.
            settings.hasPosition.assign(pageCount, false);
            settings.positions.assign(pageCount, engine::Vec2());
            settings.defaultPosition = engine::Vec2(desc.x, desc.y);
            for (const auto& position : pagesDesc.positions) {
                int index = controller->getPageIndex(position.first);
                if (index < 0) continue;
                settings.hasPosition[static_cast<size_t>(index)] = true;
                settings.positions[static_cast<size_t>(index)] = position.second;
            }
        }
        if (!pagesDesc.looks.empty()) {
            settings.hasLook.assign(pageCount, false);
            settings.looks.assign(pageCount, PageLook());
            // The default look repeats the values buildChild gave the child, so they must stay in
            // step with what is set there.
            settings.defaultLook.alpha = desc.alpha;
            settings.defaultLook.rotation = desc.rotation;
            settings.defaultLook.grayed = desc.grayed;
            settings.defaultLook.touchable = desc.touchable;
            for (const auto& look : pagesDesc.looks) {
                int index = controller->getPageIndex(look.first);
                if (index < 0) continue;
                settings.hasLook[static_cast<size_t>(index)] = true;
                settings.looks[static_cast<size_t>(index)] = look.second;
            }
        }
        child.addPageSettings(settings);
    }
}

}  // namespace ui
