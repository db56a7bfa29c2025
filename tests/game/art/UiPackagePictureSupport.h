// What the pictures of the screen packages share: texts and visibility set by a child's name, a
// screen added to the UI root, a shipped skeleton held still in a holder, the English text of a
// language key (or what the picture shows until the language file has it), a number from a config
// entry, one picture of "MainScreen" screens stacked as the layer stack shows them, and a guide
// screen filled as it opens.
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ArtAssets.h"
#include "PictureSheet.h"
#include "game/app/BaseLayer.h"
#include "game/screens/SkipTutorialButton.h"
#include "platform/engine/Button.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LayerColor.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIRoot.h"

namespace UiPictures {

using Fill = std::function<void(ui::UIComponent&)>;

inline void setText(ui::UIComponent& at, const char* name, const std::string& value) {
    ui::UIObject* object = at.getChild(name);
    ASSERT_NE(object, nullptr) << name;
    object->setText(value);
}

inline void show(ui::UIComponent& at, const char* name, bool visible = true) {
    ui::UIObject* object = at.getChild(name);
    ASSERT_NE(object, nullptr) << name;
    object->setVisible(visible);
}

inline void hide(ui::UIComponent& at, const char* name) {
    show(at, name, false);
}

inline int number(const rapidjson::Value& entry, const char* key) {
    return entry.HasMember(key) && entry[key].IsNumber() ? entry[key].GetInt() : 0;
}

inline ui::UIComponent* add(ui::UIRoot* root, const char* package, const char* component) {
    ui::UIObject* built = ui::UIPackage::createObject(package, component);
    auto* screen = built ? built->as<ui::UIComponent>() : nullptr;
    EXPECT_NE(screen, nullptr) << package << "/" << component;
    if (screen) root->addChild(screen);
    return screen;
}

// `name` from the shipped skeletons, held `seconds` into `animation`, at `x`, `y` (the object's
// own points) in the display node of `at`, as the result popups place them; in `skin` when given.
inline void addSkeleton(ui::UIObject* at, const std::string& name, const char* animation, float seconds,
                        float x, float y, const char* skin = nullptr) {
    if (!at || !engine::FileUtils::getInstance()->isFileExist("anims/" + name + ".json")) return;
    skeleton::SkeletonNode* node = ArtAssets::spine().newAnim(name, 1.0f);
    if (!node) return;
    if (skin) node->setSkin(skin);
    if (skeleton::TrackEntry* entry = node->setAnimation(0, animation, true)) {
        entry->setTimeScale(0.0f);
        entry->setTrackTime(seconds);
    }
    node->update(0.0f);
    node->setPosition(x, y);
    at->getDisplayNode()->addChild(node);
}

// The text of `key` in the language file of `code` ("en", "vi") once it has the key, else what the
// picture shows meanwhile.
inline std::string textIn(const std::string& code, const std::string& key, const std::string& meanwhile) {
    static std::map<std::string, rapidjson::Document> files;
    auto found = files.find(code);
    if (found == files.end()) {
        std::ifstream in(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/languages/language_" + code + ".json");
        std::stringstream text;
        text << in.rdbuf();
        found = files.emplace(code, rapidjson::Document()).first;
        found->second.Parse(text.str().c_str());
    }
    const rapidjson::Document& texts = found->second;
    if (texts.IsObject() && texts.HasMember(key.c_str()) && texts[key.c_str()].IsString())
        return texts[key.c_str()].GetString();
    return meanwhile;
}

// The English text of `key` once the language file has it, else what the picture shows meanwhile.
inline std::string english(const std::string& key, const std::string& meanwhile) {
    return textIn("en", key, meanwhile);
}

inline std::string format(const char* pattern, double value) {
    char text[32];
    if (std::string(pattern).find('d') != std::string::npos) {
        std::snprintf(text, sizeof text, pattern, static_cast<int>(value));
    } else {
        std::snprintf(text, sizeof text, pattern, value);
    }
    return text;
}

// One screen of a picture: a component of "MainScreen" filled by `fill`; a popup's layer dims what
// lies under it as the game's popup layers do.
struct Layer {
    const char* component;
    Fill fill;
    bool popup = false;
};

// One picture of the package "MainScreen": each screen of `layers` over the one before (the menu
// under a popup it opens, say).
inline PictureSheet::Frame mainPicture(const std::vector<Layer>& layers, const std::string& file) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
    engine::Scene* scene = PictureSheet::skyScene();
    ui::UIRoot* root = ui::UIRoot::create(scene);
    for (const Layer& layer : layers) {
        if (layer.popup) {
            auto* dim = ui::UIComponent::create();
            dim->setSize(1280, 720);
            root->addChild(dim);
            dim->getDisplayNode()->addChild(engine::LayerColor::create(
                engine::Color4B(0, 0, 0, BaseLayer::kPopupBackdropOpacity), 1280, 720));
        }
        if (ui::UIComponent* screen = add(root, "MainScreen", layer.component)) layer.fill(*screen);
    }
    return PictureSheet::render(scene, file);
}

// The pages of the guide screen "TutorialScene", kind 1 to 9.
inline const char* tutorialPage(int kind) {
    static const char* const pages[] = {"armory", "skill",       "next",    "powerup", "selectItem",
                                        "equip",  "selectSkill", "levelup", "exit"};
    return pages[kind - 1];
}

// The guide screen of `kind` as it opens: its page, its control's dressing (`skillPoints` on the
// skill tile), the skeletons it plays once shipped, and the skip button the screen lays in the top
// left corner.
inline void fillTutorial(ui::UIComponent& view, int kind, int skillPoints) {
    view.getController("state")->setSelectedPage(tutorialPage(kind));
    auto centred = [](ui::UIObject* at, const char* name, const char* animation) {
        addSkeleton(at, name, animation, 0.2f, at->getWidth() / 2, at->getHeight() / 2);
    };
    switch (kind) {
        case 1:
            setText(view, "armoryTitle", english("armory", "Armory"));
            break;
        case 2:
            setText(view, "skillTitle", english("skill", "Skills"));
            setText(*view.getChild<ui::UIComponent>("skillButton"), "skillPoint",
                    std::to_string(skillPoints));
            break;
        case 3:
            setText(view, "nextTitle", english("next", "Next"));
            centred(view.getChild("nextButton"), "button_next", "idle");
            break;
        case 4:
            setText(view, "powerText", english("power_up", "Power up"));
            setText(view, "priceText", format("%d", 100));
            centred(view.getChild<ui::UIComponent>("coinUpgrade")->getChild("anim"), "button_armory",
                    "active");
            break;
        case 5: {
            auto* item = view.getChild<ui::UIComponent>("itemButton");
            item->setIcon("ui://MainScreen/bow_11");
            hide(*item, "lockPanel");
            item->getChild<ui::UIProgressBar>("collectBar")->setMax(3);
            break;
        }
        case 7: {
            auto* node = view.getChild<ui::UIComponent>("skillAtk");
            node->getController("state")->setSelectedPage("unlock");
            setText(*node, "level", format("%2d", 0));
            break;
        }
        case 8:
            setText(view, "buttonLabel", english("level_up", "Level up"));
            centred(view.getChild("lvlupButton"), "button_skill", "animation");
            break;
        default:
            break;
    }
    view.getDisplayNode()->addChild(SkipTutorialButton::create());
}

}  // namespace UiPictures
