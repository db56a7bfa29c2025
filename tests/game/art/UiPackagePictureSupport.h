// What the pictures of the screen packages share: texts and visibility set by a child's name, a
// screen added to the UI root, a shipped skeleton held still in a holder, the English text of a
// language key (or what the picture shows until the language file has it), a number from a config
// entry, and one picture of "MainScreen" screens stacked as the layer stack shows them.
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ArtAssets.h"
#include "PictureSheet.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"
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

// The English text of `key` once the language file has it, else what the picture shows meanwhile.
inline std::string english(const std::string& key, const std::string& meanwhile) {
    static const rapidjson::Document texts = [] {
        std::ifstream in(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/languages/language_en.json");
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        return doc;
    }();
    if (texts.IsObject() && texts.HasMember(key.c_str()) && texts[key.c_str()].IsString())
        return texts[key.c_str()].GetString();
    return meanwhile;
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

// One picture of the package "MainScreen": each screen of `layers` over the one before, each filled by
// its own fill (the menu under a popup it opens, say).
inline PictureSheet::Frame mainPicture(const std::vector<std::pair<const char*, Fill>>& layers,
                                       const std::string& file) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
    engine::Scene* scene = PictureSheet::skyScene();
    ui::UIRoot* root = ui::UIRoot::create(scene);
    for (const auto& [component, fill] : layers) {
        if (ui::UIComponent* screen = add(root, "MainScreen", component)) fill(*screen);
    }
    return PictureSheet::render(scene, file);
}

}  // namespace UiPictures
