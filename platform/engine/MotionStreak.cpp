/*
 * Records where the node has been and draws a ribbon through those points. Entering the scene
 * schedules update, which ages the points, drops the faded ones and adds the current position;
 * draw then builds two vertices per point. The buffers and the index pattern are sized once in
 * initStreak, so update must not keep more than _capacity points.
 */
#include "platform/engine/MotionStreak.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth,
                                   const Color3B& color, Texture2D* texture) {
    return createInitialised(new MotionStreak(), [&](MotionStreak& streak) {
        return streak.init() && streak.initStreak(fadeSeconds, minSegment, strokeWidth, color, texture);
    });
}

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth,
                                   const Color3B& color, const std::string& imageFile) {
    Texture2D* texture = imageFile.empty() ? nullptr : TextureCache::getInstance()->addImage(imageFile);
    return create(fadeSeconds, minSegment, strokeWidth, color, texture);
}

MotionStreak::~MotionStreak() {
    if (_texture) _texture->release();
}

bool MotionStreak::initStreak(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                              Texture2D* texture) {
    // The floor keeps draw's division by _fade away from zero.
    _fade = std::max(fadeSeconds, 0.01f);
    _minSegment = std::max(minSegment, 0.0f);
    _stroke = strokeWidth;
    setColor(color);
    assignRetained(_texture, texture);
    // About one point per frame at 60 frames per second, with room to spare.
    _capacity = std::clamp(static_cast<size_t>(_fade * 60.0f * 2.0f) + 2, size_t(4), size_t(1024));
    // A fade of 0.5 s gives 62 points, hence 124 vertices and 61 quads; the cap of 1024 points
    // keeps every index within 16 bits.
    _points.reserve(_capacity);
    _vertices.resize(_capacity * 2);
    _indices.resize((_capacity - 1) * 6);
    // Quad i joins points i and i + 1, so quad 1 uses vertices 2, 3, 4 and 4, 3, 5.
    for (size_t i = 0; i + 1 < _capacity; ++i) {
        auto a = static_cast<uint16_t>(i * 2);
        const uint16_t quad[6] = {a,
                                  static_cast<uint16_t>(a + 1),
                                  static_cast<uint16_t>(a + 2),
                                  static_cast<uint16_t>(a + 2),
                                  static_cast<uint16_t>(a + 1),
                                  static_cast<uint16_t>(a + 3)};
        std::copy(quad, quad + 6, &_indices[i * 6]);
    }
    return true;
}

void MotionStreak::reset() {
    // With the list empty, the next update records the current position whatever the distance.
    _points.clear();
}

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::update(float dt) {
    Node::update(dt);
    for (Point& p : _points) p.age += dt;
    // Points are oldest first, so the first one still young enough ends the expired run.
    auto expired =
        std::find_if(_points.begin(), _points.end(), [this](const Point& p) { return p.age < _fade; });
    _points.erase(_points.begin(), expired);
    const Vec2& here = getPosition();
    if (_points.empty() || _points.back().position.distance(here) >= _minSegment) {
        // At capacity the oldest point gives way, even if it has not faded yet.
        if (_points.size() == _capacity) _points.erase(_points.begin());
        _points.push_back({here, 0.0f});
    }
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // A ribbon needs two points; this also keeps n - 1 below from being zero.
    if (_points.size() < 2) return;
    // Points are in the parent's space: undo this node's own placement.
    AffineTransform parentToWorld = nodeToWorld * getNodeToParentTransform().inverse();
    const Color3B& color = getDisplayedColor();
    float opacity = getDisplayedOpacity();
    size_t n = _points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2& p = _points[i].position;
        // Across the ribbon: the normal of the direction through the neighbours.
        Vec2 along = _points[std::min(i + 1, n - 1)].position - _points[i > 0 ? i - 1 : 0].position;
        Vec2 side = Vec2(-along.y, along.x).getNormalized() * (_stroke * 0.5f);
        // Alpha falls linearly with age: at half the fade time an opacity of 255 becomes 127.
        auto alpha = static_cast<uint8_t>(opacity * std::max(0.0f, 1.0f - _points[i].age / _fade));
        Color4B c(color.r, color.g, color.b, alpha);
        float u = static_cast<float>(i) / static_cast<float>(n - 1);
        _vertices[i * 2] = {parentToWorld.apply(p + side), c, Vec2(u, 0)};
        _vertices[i * 2 + 1] = {parentToWorld.apply(p - side), c, Vec2(u, 1)};
    }
    renderer.drawTriangles(_texture, _vertices.data(), n * 2, _indices.data(), (n - 1) * 6, _blend);
}

}  // namespace engine
