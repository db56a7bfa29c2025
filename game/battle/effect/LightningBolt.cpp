#include "game/battle/effect/LightningBolt.h"

#include <algorithm>
#include <cmath>

#include "game/app/Random.h"
#include "game/battle/effect/LightningBolts.h"
#include "platform/engine/FadeTo.h"
#include "platform/engine/Log.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"

namespace {

constexpr float kFlashInSeconds = 0.08f;
// Halving passes of a line at most: a bolt across the whole field has 65 corners.
constexpr int kMostPasses = 6;
// The core is narrower and whiter than the glow around it.
constexpr float kCoreThickness = 0.4f;  // of kThickness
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
    // Our renderer has no shaders, so no bolt shader draws the bolt: its look comes from the segment
    // picture drawn additively, a wide blue glow under a narrow white core.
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
        // The picture is the same all along its length: sample its middle half, away from the
        // neighbours in the sheet.
        const float u0 = w * 0.25f, u1 = w * 0.75f;
        if (!frame->isRotated()) {
            _texCoord[0] = engine::Vec2(x + u0, y + h);
            _texCoord[1] = engine::Vec2(x + u1, y + h);
            _texCoord[2] = engine::Vec2(x + u0, y);
            _texCoord[3] = engine::Vec2(x + u1, y);
        } else {
            _texCoord[0] = engine::Vec2(x, y + u0);
            _texCoord[1] = engine::Vec2(x, y + u1);
            _texCoord[2] = engine::Vec2(x + h, y + u0);
            _texCoord[3] = engine::Vec2(x + h, y + u1);
        }
        for (engine::Vec2& t : _texCoord) {
            t = engine::Vec2(t.x / texW, t.y / texH);
        }
    }
    // Room for the longest shape there is (the most halving passes on the bolt and both forks), so
    // no later flash of this bolt grows its buffers.
    const size_t corners = ((size_t{1} << kMostPasses) + 1) * (1 + kMaxForks);
    _points.reserve(corners);
    _scratch.reserve(corners);
    for (std::vector<engine::Vec2>& fork : _forks) fork.reserve(corners);
    _local.reserve(corners * 4);
    _world.reserve(corners * 4);
    _brightness.reserve(corners * 4);
    _indices.reserve(corners * 12);
    setCascadeOpacityEnabled(true);
    flash(from, to);
    return true;
}

void LightningBolt::flash(const engine::Vec2& from, const engine::Vec2& to) {
    _from = from;
    _to = to;
    rejag();
    setOpacity(0);
    schedule([this](float) { rejag(); }, kRejagInterval, "rejag");
    runAction(engine::Sequence::create(engine::FadeTo::create(kFlashInSeconds, 255),
                                       engine::FadeTo::create(kLifeSeconds - kFlashInSeconds, 0),
                                       engine::RemoveSelf::create()));
}

void LightningBolt::onLastRelease() {
    if (_pool != nullptr && _pool->hasRoomFor(*this)) {
        restoreReference();  // the field's bolts', from now on
        _pool->keep(this);
        return;
    }
    if (_pool != nullptr) _pool->forget(this);
    delete this;
}

namespace {

// A jagged line from a to b: each pass moves every midpoint sideways by up to `step` points and
// halves the step, so the line wanders but keeps its ends and its general course. Built in `line`
// with `next` as the second buffer, both reused.
void jaggedLine(const engine::Vec2& a, const engine::Vec2& b, float step, int passes,
                std::vector<engine::Vec2>& line, std::vector<engine::Vec2>& next) {
    line.clear();
    line.push_back(a);
    line.push_back(b);
    for (int pass = 0; pass < passes; ++pass) {
        next.clear();
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const engine::Vec2 p = line[i];
            const engine::Vec2 q = line[i + 1];
            const engine::Vec2 d = q - p;
            const float len = d.length();
            const engine::Vec2 n =
                len > 0.0f ? engine::Vec2(-d.y / len, d.x / len) : engine::Vec2(0.0f, 1.0f);
            next.push_back(p);
            next.push_back((p + q) * 0.5f + n * ((Random::nextFloat() * 2.0f - 1.0f) * step));
        }
        next.push_back(line.back());
        line.swap(next);
        step *= 0.55f;
    }
}

int passesFor(float length) {
    int passes = 2;
    while (passes < kMostPasses && length / static_cast<float>(1 << passes) > LightningBolt::kSegmentLength) {
        ++passes;
    }
    return passes;
}

}  // namespace

void LightningBolt::rejag() {
    const float length = (_to - _from).length();
    const float step = std::max(6.0f, length * kJagFraction);
    jaggedLine(_from, _to, step, passesFor(length), _points, _scratch);

    // One or two short forks from corners of the first two thirds, turned off the bolt's course.
    _forkCount = length > 120.0f ? 1 + Random::rangeInt(0, kMaxForks - 1) : 0;
    for (int f = 0; f < _forkCount; ++f) {
        const size_t corners = _points.size();
        const size_t at = 1 + static_cast<size_t>(Random::rangeInt(0, static_cast<int>(corners * 2 / 3) - 1));
        const engine::Vec2 start = _points[std::min(at, corners - 2)];
        const engine::Vec2 course = _to - start;
        // The side, then the size: two draws in one expression would come in the compiler's order.
        const float side = Random::nextFloat() < 0.5f ? -1.0f : 1.0f;
        const float angle = side * (0.35f + 0.4f * Random::nextFloat());
        const float forkLength = length * (0.18f + 0.17f * Random::nextFloat());
        const float c = std::cos(angle), sn = std::sin(angle);
        const float courseLength = std::max(course.length(), 1.0f);
        const engine::Vec2 dir(course.x / courseLength, course.y / courseLength);
        const engine::Vec2 end =
            start + engine::Vec2(dir.x * c - dir.y * sn, dir.x * sn + dir.y * c) * forkLength;
        jaggedLine(start, end, forkLength * kJagFraction, passesFor(forkLength), _forks[f], _scratch);
    }
    buildQuads();
}

void LightningBolt::buildQuads() {
    _local.clear();
    _brightness.clear();
    _indices.clear();
    addLineQuads(_points, 1.0f);
    for (int f = 0; f < _forkCount; ++f) {
        addLineQuads(_forks[f], 0.55f);
    }
    _world.resize(_local.size());
}

void LightningBolt::addLineQuads(const std::vector<engine::Vec2>& line, float brightness) {
    const size_t count = line.size();
    if (count < 2) {
        return;
    }
    // Normals of the segments, then at each corner the mitre between its two segments, so the
    // quads share their edges: no notch at a bend and no bright overlap across a joint.
    auto segmentNormal = [&](size_t s) {
        const engine::Vec2 d = line[s + 1] - line[s];
        const float len = d.length();
        return len > 0.0f ? engine::Vec2(-d.y / len, d.x / len) : engine::Vec2(0.0f, 1.0f);
    };
    for (int layer = 0; layer < 2; ++layer) {
        // The forks are thinner than the bolt.
        const float half =
            kThickness * (layer == 0 ? 1.0f : kCoreThickness) * 0.5f * (0.5f + 0.5f * brightness);
        const uint16_t base = static_cast<uint16_t>(_local.size());
        for (size_t i = 0; i < count; ++i) {
            const engine::Vec2 before = segmentNormal(i == 0 ? 0 : i - 1);
            const engine::Vec2 after = segmentNormal(i + 1 == count ? count - 2 : i);
            engine::Vec2 mitre = before + after;
            const float mitreLength = mitre.length();
            mitre = mitreLength > 0.001f ? mitre * (1.0f / mitreLength) : after;
            // Keeps the width across a bend, up to twice it at the sharpest corners.
            const float cosine = std::max(0.5f, mitre.x * after.x + mitre.y * after.y);
            const engine::Vec2 offset = mitre * (half / cosine);
            const bool rightEdge = (i % 2) == 1;  // the picture is the same all along x
            engine::Vertex bottom;
            bottom.position = line[i] - offset;
            bottom.texCoord = _texCoord[rightEdge ? 1 : 0];
            engine::Vertex top;
            top.position = line[i] + offset;
            top.texCoord = _texCoord[rightEdge ? 3 : 2];
            // The glow layer is marked by a colour of 0 here and tinted in draw().
            bottom.color = top.color =
                layer == 0 ? engine::Color4B(0, 0, 0, 0) : engine::Color4B(255, 255, 255, 255);
            _local.push_back(bottom);
            _local.push_back(top);
            _brightness.push_back(brightness);
            _brightness.push_back(brightness);
        }
        for (size_t s = 0; s + 1 < count; ++s) {
            const uint16_t v = static_cast<uint16_t>(base + s * 2);
            const uint16_t quad[6] = {v,
                                      static_cast<uint16_t>(v + 2),
                                      static_cast<uint16_t>(v + 1),
                                      static_cast<uint16_t>(v + 1),
                                      static_cast<uint16_t>(v + 2),
                                      static_cast<uint16_t>(v + 3)};
            _indices.insert(_indices.end(), quad, quad + 6);
        }
    }
}

void LightningBolt::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || _local.empty()) {
        return;
    }
    const engine::Color3B& tint = getDisplayedColor();
    // Additive: a darker colour is a fainter light, so brightness scales the colour.
    auto shade = [&](const engine::Color3B& c, float brightness) {
        auto channel = [&](uint8_t value, uint8_t t) {
            return static_cast<uint8_t>(static_cast<float>(value * t / 255) * brightness);
        };
        return engine::Color4B(channel(c.r, tint.r), channel(c.g, tint.g), channel(c.b, tint.b), opacity);
    };
    for (size_t i = 0; i < _local.size(); ++i) {
        _world[i].position = nodeToWorld.apply(_local[i].position);
        _world[i].texCoord = _local[i].texCoord;
        const bool glowLayer = _local[i].color.a == 0;
        _world[i].color = shade(glowLayer ? kGlowColour : kCoreColour, _brightness[i]);
    }
    renderer.drawTriangles(_texture, _world.data(), _world.size(), _indices.data(), _indices.size(),
                           engine::BlendMode::ADDITIVE);
}
