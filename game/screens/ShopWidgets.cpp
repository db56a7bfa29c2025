/*
 * Helpers that look up, fill and restyle UI objects, doing nothing or returning an empty result
 * when handed a null object. The object's type picks the route: toolkit buttons and text fields
 * are set through their own calls, while other objects get a child or an engine node attached.
 * Attached labels and skeletons carry fixed names, by which later calls replace, recolour or
 * return them. The one state kept here is the set of missing children already logged.
 */
#include "game/screens/ShopWidgets.h"

#include <cstdio>
#include <set>

#include "game/app/LanguageManager.h"
#include "game/app/SpineManager.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UILoader.h"
#include "platform/ui/UIText.h"

namespace ShopWidgets {

namespace {
constexpr const char* kLabelName = "text";
constexpr const char* kPackSkeletonName = "packSkeleton";

// "<screen>/<child>" of every missing child already told.
std::set<std::string>& toldMissing() {
    // A function-local static is built on the first call, so the set is ready whatever the order
    // in which other statics are initialised.
    static std::set<std::string> told;
    return told;
}
}  // namespace

ui::UIObject* find(ui::UIComponent* view, const char* name, const char* screen) {
    ui::UIObject* object = view ? view->getChild(name) : nullptr;
    // A null view is passed over in silence and leaves the set untouched: its absence is for the
    // screen to report, not for each child.
    if (!object && view) {
        // Once per screen and child: a list of cells would say it once per cell.
        if (toldMissing().insert(std::string(screen) + "/" + name).second) {
            LOG_WARN("SHOP", "\"%s\" has no child \"%s\"; it goes without", screen, name);
        }
    }
    return object;
}

void resetForTesting() {
    toldMissing().clear();
}

void setTitle(ui::UIObject* button, const std::string& title) {
    if (!button) return;
    // The button type is tried before the component type, so a toolkit button that is also a
    // component goes through its own setter. getTitle uses the same order and so reads from the
    // place written here.
    if (auto* toolkitButton = button->as<ui::UIButton>()) {
        toolkitButton->setTitle(title);
    } else if (auto* component = button->as<ui::UIComponent>()) {
        // A component without a "title" child is left as it is.
        if (ui::UIObject* text = component->getChild("title")) text->setText(title);
    } else {
        button->setText(title);
    }
}

std::string getTitle(const ui::UIObject* button) {
    // The cast is needed for the non-const lookups below; nothing is changed through it.
    auto* object = const_cast<ui::UIObject*>(button);
    if (!object) return {};
    if (auto* toolkitButton = object->as<ui::UIButton>()) return toolkitButton->getTitle();
    if (auto* component = object->as<ui::UIComponent>()) {
        ui::UIObject* text = component->getChild("title");
        return text ? text->getText() : std::string();
    }
    return object->getText();
}

void muteToolkitSound(ui::UIObject* button) {
    if (auto* toolkitButton = button ? button->as<ui::UIButton>() : nullptr)
        toolkitButton->setSoundVolume(0.0f);
}

void show(ui::UIObject* object, bool visible) {
    if (object) object->setVisible(visible);
}

void setText(ui::UIObject* object, const std::string& text) {
    if (object) object->setText(text);
}

void writeBold(ui::UIObject* field, const std::string& text, const char* font, float size,
               const engine::Color4B& color, Place place, float lineSpacing) {
    if (!field) return;
    const bool top = place == Place::TopCentre;
    if (auto* textField = field->as<ui::UIText>()) {
        // The field itself takes the look: one text, drawn once, grayed with its cell.
        ui::TextStyle style = textField->getStyle();
        // The style was copied from the field, so whatever is not set here keeps the field's own
        // value.
        style.font = font;
        style.fontSize = size;
        style.bold = true;
        style.color = color;
        style.align = ui::HAlign::Center;
        style.verticalAlign = top ? ui::VAlign::Top : ui::VAlign::Middle;
        style.lineSpacing = lineSpacing;
        textField->setStyle(style);
        textField->setText(text);
        return;
    }
    engine::Node* node = field->getDisplayNode();
    if (!node) return;
    while (node->getChildByName(kLabelName)) node->removeChildByName(kLabelName);
    engine::TTFConfig config;
    config.fontFilePath = font;
    config.fontSize = size;
    config.bold = true;
    const float width = field->getWidth();
    const float height = field->getHeight();
    engine::Label* label = engine::Label::createWithTTF(config, text, engine::TextHAlignment::CENTER, width);
    label->setName(kLabelName);
    label->setTextColor(color);
    label->setLineSpacing(lineSpacing);
    // Only TopCentre passes the field's height, since aligning to the top needs a box to align in.
    // Centre passes 0 and relies on the middle anchor and the position below.
    label->setDimensions(width, top ? height : 0.0f);
    label->setAlignment(engine::TextHAlignment::CENTER,
                        top ? engine::TextVAlignment::TOP : engine::TextVAlignment::CENTER);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // With the middle anchor, half the field's size centres the label: a field of 120 by 40 gives
    // (60, 20).
    label->setPosition(width / 2.0f, height / 2.0f);
    node->addChild(label);
    // The field keeps the text too, so code that asks the field and not the label gets the same
    // words.
    field->setText(text);
}

void setBoldColor(ui::UIObject* field, const engine::Color4B& color) {
    if (!field) return;
    // The same two routes as in writeBold: a text field holds the colour in its style, any other
    // field in the attached label. A field that has no such label is left unchanged.
    if (auto* textField = field->as<ui::UIText>()) {
        textField->setColor(color);
        return;
    }
    engine::Node* node = field->getDisplayNode();
    if (auto* label = node ? dynamic_cast<engine::Label*>(node->getChildByName(kLabelName)) : nullptr) {
        label->setTextColor(color);
    }
}

engine::Color4B getBoldColor(const ui::UIObject* field) {
    auto* object = const_cast<ui::UIObject*>(field);
    if (!object) return {0, 0, 0, 0};
    if (auto* textField = object->as<ui::UIText>()) return textField->getStyle().color;
    engine::Node* node = object->getDisplayNode();
    // The cast also turns away a child that is named "text" but is not an engine label.
    if (auto* label = node ? dynamic_cast<engine::Label*>(node->getChildByName(kLabelName)) : nullptr) {
        return label->getTextColor();
    }
    return {0, 0, 0, 0};
}

void writePackPrice(ui::UIObject* button, int priceType, float price) {
    if (!button) return;
    char title[32];
    std::string icon;
    // Type 2 with 4.99 gives "4.99 $" and no icon. Type 1 with 300 gives "300" with the gem; any
    // remaining type gets the coin. The cast to int drops a fraction instead of rounding it.
    if (priceType == 2) {
        std::snprintf(title, sizeof title, "%.2f $", static_cast<double>(price));
    } else {
        // Charged whole: the price as the wallet takes it.
        std::snprintf(title, sizeof title, "%d", static_cast<int>(price));
        icon = priceType == 1 ? "ui://MainScreen/gem" : "ui://MainScreen/coin";
    }
    setTitle(button, title);
    auto* component = button->as<ui::UIComponent>();
    if (!component) return;
    ui::UIObject* loader = component->getChild("icon");
    if (!loader && !icon.empty()) {
        // A square at the button's left, out of the way of the centred title.
        const float side = component->getHeight() * 0.6f;
        ui::UILoader* made = ui::UILoader::create();
        made->setName("icon");
        made->setSize(side, side);
        // For a button 100 high the square is 60 wide, 18 from the left edge and 20 from the top,
        // which centres it vertically.
        made->setPosition(side * 0.3f, (component->getHeight() - side) / 2.0f);
        // Lets a tap on the icon reach the button under it.
        made->setTouchable(false);
        component->addChild(made);
        loader = made;
    }
    if (auto* toolkitButton = button->as<ui::UIButton>()) {
        toolkitButton->setIcon(icon);
    } else if (loader) {
        loader->setIcon(icon);
    }
}

skeleton::SkeletonNode* showPackSkeleton(ui::UIObject* anim, const std::string& name, const char* skin,
                                         const char* animation) {
    if (!anim) return nullptr;
    // The old skeleton is removed before the new one is requested, so a pack without a skeleton
    // leaves `anim` empty and not showing the previous pack's picture.
    engine::Node* node = anim->getDisplayNode();
    while (node->getChildByName(kPackSkeletonName)) node->removeChildByName(kPackSkeletonName);
    const std::string skeletonName = name + "_shop";
    skeleton::SkeletonNode* pack = Singleton<SpineManager>::_singleton->newAnim(skeletonName);
    if (!pack) {
        LOG_WARN("SHOP", "no skeleton \"%s\"; the pack shows without its picture", skeletonName.c_str());
        return nullptr;
    }
    if (!pack->setSkin(skin))
        LOG_WARN("SHOP", "the skeleton \"%s\" has no skin \"%s\"", skeletonName.c_str(), skin);
    pack->setSlotsToSetupPose();
    // A missing skin or animation is only logged: the skeleton is still attached and returned.
    // Null therefore means that there is no skeleton at all, or no `anim` to hold it.
    if (!pack->setAnimation(0, animation, true)) {
        LOG_WARN("SHOP", "the skeleton \"%s\" does not play \"%s\"", skeletonName.c_str(), animation);
    }
    // The name is what lets the next call remove this skeleton and getPackSkeleton find it.
    pack->setName(kPackSkeletonName);
    pack->setPosition(anim->getWidth() / 2.0f, anim->getHeight() / 2.0f);
    node->addChild(pack);
    return pack;
}

skeleton::SkeletonNode* getPackSkeleton(const ui::UIObject* anim) {
    engine::Node* node = anim ? anim->getDisplayNode() : nullptr;
    return node ? dynamic_cast<skeleton::SkeletonNode*>(node->getChildByName(kPackSkeletonName)) : nullptr;
}

std::string language(const std::string& key) {
    return LanguageManager::_singleton->getString(key);
}

}  // namespace ShopWidgets
