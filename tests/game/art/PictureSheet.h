// What the art pictures share: a 1280 x 720 frame of the director drawn by the software rasteriser
// (the game's test program does not link the desktop back ends), the sky and meadow they stand on,
// captions, figures held still in a pose, and the PNG kept under QUIVERLINE_SCREENSHOT_DIR when set.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scene.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"
#include "platform/skeleton/SkeletonNode.h"

namespace PictureSheet {

constexpr int kWidth = 1280;  // pixels, one per point
constexpr int kHeight = 720;

inline const engine::Color4B kSky(0xD9, 0xF1, 0xFF, 255), kMeadow(0x5D, 0xBB, 0x63, 255),
    kMeadowDark(0x3E, 0x8E, 0x41, 255), kOutline(0x2B, 0x1D, 0x14, 255);

// An RGBA frame, rows top first.
struct Frame {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4);

    // The pixel `yFromBottom` rows above the bottom of the picture.
    const uint8_t* pixel(int x, int yFromBottom) const {
        return pixels.data() + (static_cast<size_t>(kHeight - 1 - yFromBottom) * kWidth + x) * 4;
    }
    engine::Color4B at(float x, float yFromBottom) const {
        const uint8_t* p = pixel(static_cast<int>(x), static_cast<int>(yFromBottom));
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }
    bool save(const std::string& path) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWidth, kHeight, 32,
                                                                  kWidth * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return false;
        const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        return saved;
    }
};

inline bool near(engine::Color4B a, engine::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Where a picture called `file` is kept, or "" when QUIVERLINE_SCREENSHOT_DIR is not set.
inline std::string keptPath(const std::string& file) {
    const char* keep = std::getenv("QUIVERLINE_SCREENSHOT_DIR");
    return keep ? (std::filesystem::path(keep) / file).string() : std::string();
}

// One frame of `scene`: the director runs it once into the software rasteriser.
inline Frame draw(engine::Scene* scene) {
    Frame frame;
    engine::SoftwareRenderer renderer(frame.pixels.data(), kWidth, kHeight, kWidth);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    engine::Renderer* previous = director->getRenderer();
    director->setRenderer(&renderer);
    director->mainLoop();
    director->setRenderer(previous);
    return frame;
}

// The frame kept as `file` when QUIVERLINE_SCREENSHOT_DIR is set.
inline void keep(Frame& frame, const std::string& file) {
    const std::string path = keptPath(file);
    if (!path.empty()) {
        EXPECT_TRUE(frame.save(path)) << path;
    }
}

// One frame of `scene`, kept as `file` when QUIVERLINE_SCREENSHOT_DIR is set.
inline Frame render(engine::Scene* scene, const std::string& file) {
    Frame frame = draw(scene);
    keep(frame, file);
    return frame;
}

// A scene whose whole frame is flat sky.
inline engine::Scene* skyScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(kSky, kWidth, kHeight));
    return scene;
}

// The sky as the battle paints it: light at the bottom, deeper blue at the top, behind everything.
inline void addGradientSky(engine::Node* parent) {
    engine::DrawNode* sky = engine::DrawNode::create();
    sky->drawGradientRect(engine::Vec2(0, 0), engine::Vec2(kWidth, kHeight),
                          engine::Color4B(0xD9, 0xF1, 0xFF, 255), engine::Color4B(0x8F, 0xD3, 0xFF, 255));
    parent->addChild(sky, -2);
}

// A strip of meadow `depth` points deep under each ground line, topped by a darker edge `edge`
// points deep when that is not 0.
inline void addMeadows(engine::Node* parent, std::initializer_list<float> grounds, float depth,
                       float edge = 0) {
    for (float ground : grounds) {
        engine::LayerColor* grass = engine::LayerColor::create(kMeadow, kWidth, depth);
        grass->setPosition(0, ground - depth);
        parent->addChild(grass);
        if (edge > 0) {
            engine::LayerColor* top = engine::LayerColor::create(kMeadowDark, kWidth, edge);
            top->setPosition(0, ground - edge);
            parent->addChild(top);
        }
    }
}

// White text with the art's dark outline, centred on (x, y) points, over the figures.
inline void caption(engine::Node* parent, const std::string& text, float x, float y, float fontSize) {
    engine::Label* label = engine::Label::createWithTTF(text, "fonts/Lato-Bold.ttf", fontSize);
    if (!label) return;
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(kOutline, 2);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(x, y);
    parent->addChild(label, 5);
}

// `node` at `at` (points), posed by `pose` and then held still while the frame draws.
inline skeleton::SkeletonNode* holdStill(engine::Node* parent, skeleton::SkeletonNode* node,
                                         const engine::Vec2& at,
                                         const std::function<void(skeleton::SkeletonNode&)>& pose,
                                         int zOrder = 2) {
    if (!node) return nullptr;
    node->setPosition(at);
    pose(*node);
    node->setTimeScale(0.0f);
    parent->addChild(node, zOrder);
    return node;
}

}  // namespace PictureSheet
