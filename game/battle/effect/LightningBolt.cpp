#include "game/battle/effect/LightningBolt.h"

#include <algorithm>
#include <cmath>

#include "game/app/Random.h"
#include "platform/engine/FadeTo.h"
#include "platform/engine/Log.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"

namespace {

constexpr float kFlashInSeconds = 0.08f;
// The core is narrower and whiter than the glow around it.
constexpr float kCoreThickness = 0.45f;  // of kThickness
const engine::Color3B kGlowColour(110, 170, 255);
const engine::Color3B kCoreColour(235, 245, 255);

}  // namespace

LightningBolt* LightningBolt::create(const engine::Vec2& from, const engine::Vec2& to) {
    auto* bolt = new LightningBolt();
    if (!bolt->initWithPoints(from, to)) {
        delete bolt;
        return nullptr;
    }
    bolt->autorelease();
    return bolt;
}

LightningBolt::~LightningBolt() {
    if (_texture != nullptr) {
        _texture->release();
    }
}

bool LightningBolt::initWithPoints(const engine::Vec2& from, const engine::Vec2& to) {
    if (!init()) {
        return false;
    }
    _from = from;
    _to = to;
    // The design's bolt shaders have no meaning here (our renderer has no shaders): the look comes
    // from the segment picture drawn additively, a wide blue glow under a narrow white core.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kSegmentFrame);
    if (frame == nullptr || frame->getTexture() == nullptr) {
        LOG_WARN("LightningBolt", "sprite frame %s missing: plain bolt", kSegmentFrame);
        for (engine::Vec2& t : _texCoord) {
            t = engine::Vec2(0.0f, 0.0f);
        }
    } else {
        _texture = frame->getTexture();
        _texture->retain();
        const float texW = static_cast<float>(_texture->getPixelsWide());
        const float texH = static_cast<float>(_texture->getPixelsHigh());
        const engine::Rect& r = frame->getRect();
        const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
        if (!frame->isRotated()) {
            _texCoord[0] = engine::Vec2(x, y + h);
            _texCoord[1] = engine::Vec2(x + w, y + h);
            _texCoord[2] = engine::Vec2(x, y);
            _texCoord[3] = engine::Vec2(x + w, y);
        } else {
            _texCoord[0] = engine::Vec2(x, y);
            _texCoord[1] = engine::Vec2(x, y + w);
            _texCoord[2] = engine::Vec2(x + h, y);
            _texCoord[3] = engine::Vec2(x + h, y + w);
        }
        for (engine::Vec2& t : _texCoord) {
            t = engine::Vec2(t.x / texW, t.y / texH);
        }
    }
    rejag();

    setCascadeOpacityEnabled(true);
    setOpacity(0);
    schedule([this](float) { rejag(); }, kRejagInterval, "rejag");
    runAction(engine::Sequence::create(engine::FadeTo::create(kFlashInSeconds, 255),
                                       engine::FadeTo::create(kLifeSeconds - kFlashInSeconds, 0),
                                       engine::RemoveSelf::create()));
    return true;
}

void LightningBolt::rejag() {
    const engine::Vec2 span = _to - _from;
    const float length = span.length();
    const int segments = std::max(4, static_cast<int>(std::ceil(length / kSegmentLength)));
    const engine::Vec2 normal =
        length > 0.0f ? engine::Vec2(-span.y / length, span.x / length) : engine::Vec2(0.0f, 1.0f);
    const float maxStep = std::max(8.0f, length * kJagFraction);

    _points.assign(static_cast<size_t>(segments) + 1, _from);
    // A random walk sideways, pulled back so both ends stay where they are.
    float offset = 0.0f;
    for (int i = 1; i < segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        offset += (Random::nextFloat() * 2.0f - 1.0f) * maxStep;
        const float remaining = static_cast<float>(segments - i);
        offset = std::clamp(offset, -maxStep * remaining, maxStep * remaining);
        const float along = (Random::nextFloat() - 0.5f) * 0.4f / static_cast<float>(segments);
        _points[static_cast<size_t>(i)] = _from + span * (t + along) + normal * offset;
    }
    _points.back() = _to;
    buildQuads();
}

void LightningBolt::buildQuads() {
    const size_t segments = _points.size() - 1;
    _local.resize(segments * 8);
    _world.resize(_local.size());
    _indices.resize(segments * 12);
    for (size_t s = 0; s < segments; ++s) {
        const engine::Vec2 a = _points[s];
        const engine::Vec2 b = _points[s + 1];
        const engine::Vec2 d = b - a;
        const float len = d.length();
        const engine::Vec2 u = len > 0.0f ? d * (1.0f / len) : engine::Vec2(1.0f, 0.0f);
        const engine::Vec2 n(-u.y, u.x);
        for (int layer = 0; layer < 2; ++layer) {
            const float half = kThickness * (layer == 0 ? 1.0f : kCoreThickness) * 0.5f;
            // Each quad reaches a little past its corners so the joints have no gaps.
            const engine::Vec2 extend = u * (half * 0.5f);
            const engine::Vec2 p0 = a - extend;
            const engine::Vec2 p1 = b + extend;
            engine::Vertex* v = &_local[s * 8 + static_cast<size_t>(layer) * 4];
            v[0].position = p0 - n * half;
            v[1].position = p1 - n * half;
            v[2].position = p0 + n * half;
            v[3].position = p1 + n * half;
            for (int i = 0; i < 4; ++i) {
                v[i].texCoord = _texCoord[i];
            }
            const uint16_t base = static_cast<uint16_t>(s * 8 + static_cast<size_t>(layer) * 4);
            uint16_t* idx = &_indices[s * 12 + static_cast<size_t>(layer) * 6];
            idx[0] = base;
            idx[1] = static_cast<uint16_t>(base + 1);
            idx[2] = static_cast<uint16_t>(base + 2);
            idx[3] = static_cast<uint16_t>(base + 2);
            idx[4] = static_cast<uint16_t>(base + 1);
            idx[5] = static_cast<uint16_t>(base + 3);
        }
    }
}

void LightningBolt::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || _local.empty()) {
        return;
    }
    const engine::Color3B& tint = getDisplayedColor();
    auto shade = [&](const engine::Color3B& c) {
        return engine::Color4B(static_cast<uint8_t>(c.r * tint.r / 255),
                               static_cast<uint8_t>(c.g * tint.g / 255),
                               static_cast<uint8_t>(c.b * tint.b / 255), opacity);
    };
    const engine::Color4B glow = shade(kGlowColour);
    const engine::Color4B core = shade(kCoreColour);
    for (size_t i = 0; i < _local.size(); ++i) {
        _world[i].position = nodeToWorld.apply(_local[i].position);
        _world[i].texCoord = _local[i].texCoord;
        _world[i].color = (i % 8) < 4 ? glow : core;
    }
    renderer.drawTriangles(_texture, _world.data(), _world.size(), _indices.data(), _indices.size(),
                           engine::BlendMode::ADDITIVE);
}
