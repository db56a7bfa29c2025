// What a UI package holds once read: its items (components, images, sounds, fonts) and, for a
// component, the description of its children, controllers and transitions that objects are built
// from. Plain data, checked by the package reader; see FORMAT.md for the file format.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ShapeNode.h"
#include "platform/ui/TextStyle.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIList.h"
#include "platform/ui/UIObject.h"
#include "platform/ui/UIProgressBar.h"

namespace ui {

enum class PackageItemType { Component, Image, Sound, Font };
enum class ObjectKind { Shape, Image, Text, RichText, Loader, List, Group, Component };
enum class ComponentKind { Plain, Button, ProgressBar };

// A child's settings under one controller of its component.
struct PageSettingsDesc {
    std::string controller;
    std::vector<std::string> visibleOn;  // empty with hasVisibility false: not set by pages
    bool hasVisibility = false;
    std::vector<std::pair<std::string, engine::Vec2>> positions;
    std::vector<std::pair<std::string, PageLook>> looks;
};

struct ControllerDesc {
    std::string name;
    std::vector<std::string> pages;
    int selected = 0;
};

struct TransitionTrackDesc {
    std::string target;  // a child's name; empty for the component itself
    TransitionProperty property = TransitionProperty::Position;
    std::vector<TransitionKey> keys;
};

struct TransitionDesc {
    std::string name;
    bool autoPlay = false;
    int autoPlayTimes = Transition::kForever;
    float autoPlayDelay = 0.0f;  // seconds
    std::vector<TransitionTrackDesc> tracks;
};

// One child of a component, with the settings of every kind (each kind reads its own).
struct ObjectDesc {
    ObjectKind kind = ObjectKind::Group;
    std::string name;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;  // points
    float pivotX = 0.0f, pivotY = 0.0f;
    bool pivotAsAnchor = false;
    bool visible = true, touchable = true, grayed = false;
    float alpha = 1.0f, scaleX = 1.0f, scaleY = 1.0f, rotation = 0.0f;
    bool hasSize = false;  // components and images otherwise take their item's size
    std::string group;
    std::vector<PageSettingsDesc> pages;

    // Shape.
    ShapeType shape = ShapeType::Rect;
    engine::Color4B fill = engine::Color4B(0, 0, 0, 0);
    engine::Color4B line = engine::Color4B(0, 0, 0, 0);
    float lineWidth = 0.0f, cornerRadius = 0.0f;
    // Image, loader, nested component: a full "ui://Package/item" URL.
    std::string src;
    engine::Color3B tint;
    // Text, rich text.
    std::string text;
    TextStyle style;
    // List.
    ListLayout layout = ListLayout::Column;
    float lineGap = 0.0f, itemGap = 0.0f;
    bool pageMode = false;
    std::string defaultItem;  // full URL
    int itemCount = 0;        // items made from the default item when built
    // Nested component overrides.
    bool hasTitle = false, hasIcon = false, hasValue = false, hasMin = false, hasMax = false;
    std::string title, icon;
    double value = 0.0, min = 0.0, max = 0.0;
    bool selected = false;
};

struct ComponentDesc {
    ComponentKind kind = ComponentKind::Plain;
    float width = 0.0f, height = 0.0f;  // points
    bool opaque = false;
    std::vector<ControllerDesc> controllers;
    std::vector<ObjectDesc> children;
    std::vector<TransitionDesc> transitions;
    // Button.
    std::string sound;  // full URL or path; empty: the toolkit's button sound
    float soundVolume = 1.0f;
    // Progress bar.
    double min = 0.0, max = 100.0, value = 0.0;
    ProgressTitle titleType = ProgressTitle::None;
};

struct PackageItem {
    PackageItemType type = PackageItemType::Image;
    std::string name;
    std::string file;                   // full path of an image, sound or font
    float width = 0.0f, height = 0.0f;  // an image's designed size, points (0: its pixels)
    ComponentDesc component;
};

}  // namespace ui
