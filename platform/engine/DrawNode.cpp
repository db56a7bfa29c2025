/*
 * Turns shapes into indexed triangles once and hands the whole list to the renderer on each draw.
 * The shape methods ask room() for all the corners of a piece first, then append corners to _local
 * and index triples to _indices, so a piece is stored whole or not at all. draw() leaves _local as
 * it is and writes the transformed, tinted corners into _world, which keeps its size until the
 * number of corners changes. Shapes pile up until clear() is called.
 */
#include "platform/engine/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
// Multiplies two channels where 255 stands for one, rounding to nearest: 200 and 128 give (25600 +
// 127) / 255 = 100, and 255 leaves the other value unchanged.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}
}  // namespace

DrawNode* DrawNode::create() {
    return createInitialised(new DrawNode());
}

unsigned int DrawNode::segmentsFor(float radius) {
    // About one segment per 3 points of circumference: round at any size, cheap when small.
    auto n = static_cast<unsigned int>(2.0f * kPi * std::fabs(radius) / 3.0f);
    // Radius 10 gives 20 segments; radius 1 gives 2, raised to 8; radius 60 gives 125, cut to 96.
    return std::clamp(n, 8u, 96u);
}

bool DrawNode::room(size_t vertices) {
    // Indices are 16-bit, so corner 65535 is the last that can be addressed. A refused shape
    // leaves the lists untouched, and a smaller one may still fit.
    if (_local.size() + vertices <= 65536) return true;
    if (!_warnedFull) {
        LOG_WARN("DRAW", "draw node is full (65536 corners); shapes after this are dropped");
        _warnedFull = true;
    }
    return false;
}

uint16_t DrawNode::addVertex(const Vec2& p, const Color4B& color) {
    _local.push_back({p, color, Vec2::ZERO});
    return static_cast<uint16_t>(_local.size() - 1);
}

void DrawNode::addTriangle(uint16_t a, uint16_t b, uint16_t c) {
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
}

void DrawNode::addFan(const Vec2& center, float radius, const Color4B& color, unsigned int segments) {
    // Fewer than three segments cannot enclose an area, so 0 serves as the request for an
    // automatic count.
    if (segments < 3) segments = segmentsFor(radius);
    if (!room(segments + 1)) return;
    uint16_t middle = addVertex(center, color);
    uint16_t first = 0;
    for (unsigned int i = 0; i < segments; ++i) {
        float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        uint16_t corner = addVertex(center + Vec2(std::cos(angle), std::sin(angle)) * radius, color);
        if (i == 0) {
            first = corner;
        } else {
            addTriangle(middle, static_cast<uint16_t>(corner - 1), corner);
        }
    }
    // Closes the ring from the last rim corner to the first. With 8 segments in an empty node the
    // centre is 0 and the rim 1 to 8: the loop adds (0,1,2) to (0,7,8), and this adds (0,8,1).
    addTriangle(middle, static_cast<uint16_t>(first + segments - 1), first);
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4B& color) {
    addFan(center, radius, color, 0);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, const Color4B& color,
                               unsigned int segments) {
    addFan(center, radius, color, segments);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4B& color) {
    Vec2 along = to - from;
    // With both ends at the same point there is no direction to normalise, so only the round ends
    // are drawn, as a dot.
    if (along.lengthSquared() > 0.0f && room(4)) {
        // The direction turned by 90 degrees: from (0,0) to (10,0) with radius 2 the side is
        // (0,2), giving corners (0,2), (0,-2), (10,2) and (10,-2).
        Vec2 side = Vec2(-along.y, along.x).getNormalized() * radius;
        uint16_t a = addVertex(from + side, color), b = addVertex(from - side, color);
        uint16_t c = addVertex(to + side, color), d = addVertex(to - side, color);
        addTriangle(a, b, c);
        addTriangle(c, b, d);
    }
    addFan(from, radius, color, 0);
    addFan(to, radius, color, 0);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4B& color) {
    Vec2 along = to - from;
    if (along.lengthSquared() <= 0.0f || !room(4)) return;
    // Half a point to each side makes the width one point; the ends stay square.
    Vec2 side = Vec2(-along.y, along.x).getNormalized() * 0.5f;
    uint16_t a = addVertex(from + side, color), b = addVertex(from - side, color);
    uint16_t c = addVertex(to + side, color), d = addVertex(to - side, color);
    addTriangle(a, b, c);
    addTriangle(c, b, d);
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    if (!room(3)) return;
    uint16_t ia = addVertex(a, color), ib = addVertex(b, color), ic = addVertex(c, color);
    addTriangle(ia, ib, ic);
}

void DrawNode::drawPolygon(const Vec2* points, size_t count, const Color4B& fill, float borderWidth,
                           const Color4B& borderColor) {
    if (!points || count < 3) return;
    if (fill.a > 0 && room(count)) {
        uint16_t first = addVertex(points[0], fill);
        for (size_t i = 1; i < count; ++i) addVertex(points[i], fill);
        // Fans out from the first corner, count - 2 triangles in all: four corners give (0,1,2)
        // and (0,2,3). This covers the shape properly only if it is convex.
        for (size_t i = 1; i + 1 < count; ++i) {
            addTriangle(first, static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + i + 1));
        }
    }
    if (borderWidth > 0.0f && borderColor.a > 0) {
        for (size_t i = 0; i < count; ++i) {
            // The modulo joins the last corner back to the first. Half the border lies outside the
            // polygon's edge.
            drawSegment(points[i], points[(i + 1) % count], borderWidth * 0.5f, borderColor);
        }
    }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& color) {
    Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPolygon(corners, 4, color, 0.0f, color);
}

void DrawNode::drawGradientRect(const Vec2& origin, const Vec2& destination, const Color4B& bottomColor,
                                const Color4B& topColor) {
    if (!room(4)) return;
    // Sorted so that bottomColor lands on the smaller y whichever corners the caller passes.
    float low = std::min(origin.y, destination.y), high = std::max(origin.y, destination.y);
    uint16_t a = addVertex(Vec2(origin.x, low), bottomColor),
             b = addVertex(Vec2(destination.x, low), bottomColor);
    uint16_t c = addVertex(Vec2(origin.x, high), topColor),
             d = addVertex(Vec2(destination.x, high), topColor);
    addTriangle(a, b, c);
    addTriangle(c, b, d);
}

void DrawNode::clear() {
    _local.clear();
    _indices.clear();
    _warnedFull = false;
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_indices.empty()) return;
    if (_world.size() != _local.size()) _world.resize(_local.size());  // only after the shapes changed
    const Color3B& node = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    // With a white, fully opaque node the multiplication would change nothing, so the colours are
    // copied.
    bool plain = node == Color3B::WHITE && opacity == 255;
    for (size_t i = 0; i < _local.size(); ++i) {
        const Vertex& in = _local[i];
        Vertex& out = _world[i];
        out.position = nodeToWorld.apply(in.position);
        out.texCoord = in.texCoord;
        out.color = plain ? in.color
                          : Color4B(multiply(in.color.r, node.r), multiply(in.color.g, node.g),
                                    multiply(in.color.b, node.b), multiply(in.color.a, opacity));
    }
    renderer.drawTriangles(nullptr, _world.data(), _world.size(), _indices.data(), _indices.size(), _blend);
}

}  // namespace engine
