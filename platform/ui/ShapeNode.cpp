/*
 * Builds the triangles of a shape in the node's own space and draws them with the node's
 * transform, tint and opacity. A change of look or size only marks the shape dirty; draw() or
 * getLocalVertices() then runs rebuild(). That traces an outer and an inset outline, fans the fill
 * out from the centre and joins the two outlines into a ring. draw() writes its transformed copy
 * into a second buffer that rebuild() has already sized, and both share one index list.
 */
#include "platform/ui/ShapeNode.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr int kSegmentsPerQuarter = 10;
constexpr float kHalfPi = 1.57079632679f;

// Multiplies two channels of 0..255 as fractions of 255; adding 127 rounds to nearest. For 128 and
// 205: (26240 + 127) / 255 = 103. With 255 as one factor the other comes back unchanged.
uint8_t mul(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

// cos and sin of the points of a quarter arc and of a whole ellipse, worked out once.
struct Trig {
    float quarterCos[kSegmentsPerQuarter], quarterSin[kSegmentsPerQuarter];
    float fullCos[4 * kSegmentsPerQuarter], fullSin[4 * kSegmentsPerQuarter];
    Trig() {
        for (int i = 0; i < kSegmentsPerQuarter; ++i) {
            float a = kHalfPi * static_cast<float>(i) / static_cast<float>(kSegmentsPerQuarter - 1);
            quarterCos[i] = std::cos(a);
            quarterSin[i] = std::sin(a);
        }
        for (int i = 0; i < 4 * kSegmentsPerQuarter; ++i) {
            // Divides by the number of points, 40, so the last one lies at 351 degrees, one step
            // short of the first. The indices wrap round to close the loop.
            float a = static_cast<float>(i) * (4.0f * kHalfPi) / static_cast<float>(4 * kSegmentsPerQuarter);
            fullCos[i] = std::cos(a);
            fullSin[i] = std::sin(a);
        }
    }
};

const Trig& trig() {
    static const Trig table;
    return table;
}

}  // namespace

ShapeNode* ShapeNode::create() {
    return engine::createInitialised(new ShapeNode());
}

void ShapeNode::setShape(ShapeType type, const engine::Color4B& fill, const engine::Color4B& line,
                         float lineWidth, float cornerRadius) {
    _type = type;
    _fill = fill;
    _line = line;
    // Negative widths and radii count as 0.
    _lineWidth = std::max(0.0f, lineWidth);
    _cornerRadius = std::max(0.0f, cornerRadius);
    _dirty = true;
}

void ShapeNode::setContentSize(const engine::Size& size) {
    // Compared before the base class stores the new size; afterwards the two would be equal and no
    // change would be seen.
    bool changed = size != getContentSize();
    engine::Node::setContentSize(size);
    if (changed) _dirty = true;
}

const std::vector<engine::Vertex>& ShapeNode::getLocalVertices() {
    if (_dirty) rebuild();
    return _local;
}

// Traces the shape with all edges moved in by `inset`: a 100 by 60 box with inset 5 gives 90 by 50
// starting at (5, 5). A size that would turn negative becomes 0.
void ShapeNode::outlineOf(float inset, std::vector<engine::Vec2>& out) const {
    // Every shape is the same number of points (four quarter arcs), so the outline's outer and inner
    // edges pair up point by point.
    out.clear();
    const engine::Size& size = getContentSize();
    float w = std::max(0.0f, size.width - 2.0f * inset), h = std::max(0.0f, size.height - 2.0f * inset);
    float x0 = inset, y0 = inset;
    if (_type == ShapeType::Ellipse) {
        float cx = x0 + w / 2.0f, cy = y0 + h / 2.0f;
        for (int i = 0; i < 4 * kSegmentsPerQuarter; ++i)
            out.emplace_back(cx + trig().fullCos[i] * w / 2.0f, cy + trig().fullSin[i] * h / 2.0f);
        return;
    }
    // The radius shrinks by the inset, so inner and outer arcs share a centre and the outline
    // keeps its width round the corner: radius 12 with inset 4 gives 8. It is capped at half of
    // each side. A plain rectangle has radius 0, which puts all ten points of an arc on the corner
    // but keeps the point count.
    float r =
        _type == ShapeType::RoundRect ? std::min({std::max(0.0f, _cornerRadius - inset), w / 2, h / 2}) : 0;
    const engine::Vec2 centres[4] = {
        {x0 + w - r, y0 + r}, {x0 + w - r, y0 + h - r}, {x0 + r, y0 + h - r}, {x0 + r, y0 + r}};
    // Each arc starts at the angle where the one before it ended, so the four arcs, joined by
    // straight edges, form one closed loop.
    const float starts[4] = {-kHalfPi, 0.0f, kHalfPi, 2.0f * kHalfPi};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i < kSegmentsPerQuarter; ++i) {
            float a = starts[corner] +
                      kHalfPi * static_cast<float>(i) / static_cast<float>(kSegmentsPerQuarter - 1);
            out.emplace_back(centres[corner].x + std::cos(a) * r, centres[corner].y + std::sin(a) * r);
        }
    }
}

void ShapeNode::rebuild() {
    _dirty = false;
    _local.clear();
    _indices.clear();
    const engine::Size& size = getContentSize();
    // An empty box leaves no vertices, and draw() returns early on that.
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    // An outline wider than half the shorter side would cross itself, so a 100 by 60 shape takes
    // at most 30.
    float line = std::min(_lineWidth, std::min(size.width, size.height) / 2.0f);
    outlineOf(0.0f, _outer);
    outlineOf(line, _inner);
    // With an outline the fill stops at its inner edge, so a translucent line does not blend with
    // the fill.
    const std::vector<engine::Vec2>& fillEdge = line > 0.0f ? _inner : _outer;

    // The fill: a fan around the centre.
    engine::Vertex centre;
    centre.position = engine::Vec2(size.width / 2.0f, size.height / 2.0f);
    centre.color = _fill;
    _local.push_back(centre);
    for (const engine::Vec2& p : fillEdge) _local.push_back({p, _fill, engine::Vec2()});
    auto n = static_cast<uint16_t>(fillEdge.size());
    for (uint16_t i = 0; i < n; ++i) {
        _indices.push_back(0);
        _indices.push_back(static_cast<uint16_t>(1 + i));
        // The modulo closes the fan: with 40 edge points the last triangle uses vertices 0, 40 and
        // 1.
        _indices.push_back(static_cast<uint16_t>(1 + (i + 1) % n));
    }
    if (line > 0.0f && _line.a > 0) {
        // Ring vertices alternate outer and inner. With 40 edge points the base is 41, so pair 0
        // is 41 and 42, and the last pair, 119 and 120, joins back to it. Each step adds two
        // triangles for the quad between neighbouring pairs.
        auto base = static_cast<uint16_t>(_local.size());
        for (size_t i = 0; i < _outer.size(); ++i) {
            _local.push_back({_outer[i], _line, engine::Vec2()});
            _local.push_back({_inner[i], _line, engine::Vec2()});
        }
        for (uint16_t i = 0; i < n; ++i) {
            auto o0 = static_cast<uint16_t>(base + 2 * i), i0 = static_cast<uint16_t>(o0 + 1);
            auto o1 = static_cast<uint16_t>(base + 2 * ((i + 1) % n)), i1 = static_cast<uint16_t>(o1 + 1);
            _indices.insert(_indices.end(), {o0, o1, i0, i0, o1, i1});
        }
    }
    // draw() writes by index without resizing, so this must follow the last vertex added.
    _world.resize(_local.size());
}

void ShapeNode::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
    // Built at the first draw after a change: screens set a shape's look several times while they
    // are made, and only the last one counts.
    if (_dirty) rebuild();
    if (_local.empty()) return;
    const engine::Color3B& tint = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    for (size_t i = 0; i < _local.size(); ++i) {
        const engine::Vertex& v = _local[i];
        _world[i].position = nodeToWorld.apply(v.position);
        // The tint scales only the colour channels and the opacity only the alpha; _local keeps
        // the untinted colours for the next frame.
        _world[i].color = engine::Color4B(mul(v.color.r, tint.r), mul(v.color.g, tint.g),
                                          mul(v.color.b, tint.b), mul(v.color.a, opacity));
        _world[i].texCoord = v.texCoord;
    }
    renderer.drawTriangles(nullptr, _world.data(), _world.size(), _indices.data(), _indices.size());
}

}  // namespace ui
