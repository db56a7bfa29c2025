/*
 * Shows one short message at a time near the bottom of the scene, as a rounded box with text that
 * fades in, stays a while, fades out and takes itself off. The label is made first, because the
 * box is drawn to its measured size; both then hang on one parent node that carries the name, the
 * position and the fade. No pointer to the toast is kept here: replacing and querying it both look
 * it up by name among the scene's children.
 */
#include "game/screens/Toast.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/app/GameFonts.h"
#include "game/app/LayerManager.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/FadeIn.h"
#include "platform/engine/FadeOut.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sequence.h"

namespace Toast {
namespace {

constexpr float kFontSize = 26.0f;      // points
constexpr float kPadding = 22.0f;       // points around the text
constexpr float kCornerRadius = 16.0f;  // points, the UI's rounded corners
constexpr float kBorder = 3.0f;         // points, the one outline weight
constexpr float kMaxTextWidth = 760.0f;
constexpr float kBottomGap =
    64.0f;  // points from the bottom of the screen to the box's centre, below the popups' boards
constexpr float kPi = 3.14159265f;
constexpr const char* kLabelName = "text";
// Outline brown for the box, parchment for the text, wood for the edge.
constexpr engine::Color4B kBoxFill{43, 29, 20, 255};
constexpr engine::Color4B kBoxEdge{201, 139, 79, 255};
constexpr engine::Color4B kTextColor{243, 226, 184, 255};

// Null when neither source has a scene. Lookups search only the scene returned now, so a toast
// left on an earlier scene is not found.
engine::Node* host() {
    if (engine::Scene* scene = LayerManager::getInstance()->getScene()) return scene;
    return engine::Director::getInstance()->getRunningScene();
}

// A rounded rectangle centred on the origin: one convex polygon, so a fade draws it evenly.
std::vector<engine::Vec2> roundedBox(float width, float height) {
    constexpr int kCornerSteps = 6;
    // The arc centres sit one radius inside the edges. The padding (22) exceeds the radius (16),
    // so both halves stay positive even for an empty text.
    const float halfW = width / 2.0f - kCornerRadius;
    const float halfH = height / 2.0f - kCornerRadius;
    const engine::Vec2 centres[] = {{halfW, halfH}, {-halfW, halfH}, {-halfW, -halfH}, {halfW, -halfH}};
    std::vector<engine::Vec2> points;
    points.reserve(4 * (kCornerSteps + 1));
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kCornerSteps; ++step) {
            // Each corner sweeps a quarter turn from where the last ended: corner 1, step 3 gives
            // 1.5 quarter turns, 135 degrees, the middle of the upper left corner. The jump
            // between centres draws the straight sides.
            const float angle =
                kPi / 2.0f * (static_cast<float>(corner) + static_cast<float>(step) / kCornerSteps);
            points.push_back({centres[corner].x + kCornerRadius * std::cos(angle),
                              centres[corner].y + kCornerRadius * std::sin(angle)});
        }
    }
    return points;
}

}  // namespace

engine::Node* show(const std::string& text) {
    engine::Node* scene = host();
    if (!scene) {
        LOG_WARN("TOAST", "no scene to show \"%s\" on", text.c_str());
        return nullptr;
    }
    while (engine::Node* old = scene->getChildByName(kNodeName)) old->removeFromParent();

    engine::TTFConfig config;
    config.fontFilePath = GameFonts::kDisplay;
    config.fontSize = kFontSize;
    engine::Label* label = engine::Label::createWithTTF(config, text, engine::TextHAlignment::CENTER);
    // A short message keeps a box its own size; a long one wraps.
    if (label->getContentSize().width > kMaxTextWidth) label->setMaxLineWidth(kMaxTextWidth);
    label->setName(kLabelName);
    label->setTextColor(kTextColor);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    // Measured after the wrap limit is set, so the box fits the wrapped lines.
    const engine::Size textSize = label->getContentSize();
    const float width = textSize.width + 2.0f * kPadding;
    // The font size is the floor, so the box is at least 26 + 44 = 70 points high.
    const float height = std::max(textSize.height, kFontSize) + 2.0f * kPadding;
    auto* box = engine::DrawNode::create();
    const std::vector<engine::Vec2> outline = roundedBox(width, height);
    box->drawPolygon(outline.data(), outline.size(), kBoxFill, kBorder, kBoxEdge);

    auto* toast = engine::Node::create();
    toast->setName(kNodeName);
    // The fade acts on the parent; without the cascade the box and label would not follow it.
    toast->setCascadeOpacityEnabled(true);
    toast->addChild(box);
    toast->addChild(label);
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    toast->setPosition(screen.width / 2.0f, kBottomGap);
    toast->setOpacity(0);
    scene->addChild(toast, kZOrder);
    toast->runAction(engine::Sequence::create(
        engine::FadeIn::create(kFadeSeconds), engine::DelayTime::create(kShowSeconds),
        engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
    return toast;
}

engine::Node* current() {
    engine::Node* scene = host();
    return scene ? scene->getChildByName(kNodeName) : nullptr;
}

// An empty result means either no toast or one with an empty text.
std::string currentText() {
    engine::Node* toast = current();
    auto* label = toast ? dynamic_cast<engine::Label*>(toast->getChildByName(kLabelName)) : nullptr;
    return label ? label->getString() : std::string();
}

}  // namespace Toast
