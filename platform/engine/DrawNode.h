// A node that keeps a list of filled shapes (dots, thick segments, lines, polygons with borders,
// rectangles, circles) as coloured triangles in its own space and draws them without allocating.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create();

    // Points of the node's space; colours are multiplied by the node's displayed colour and opacity.
    void drawDot(const Vec2& center, float radius, const Color4B& color);
    // A thick line with round ends, `radius` points each side of the centre line.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4B& color);
    // One point wide.
    void drawLine(const Vec2& from, const Vec2& to, const Color4B& color);
    // A convex polygon filled with `fill` (nothing when its alpha is 0), its edges drawn
    // `borderWidth` points wide (none when 0) with round joins.
    void drawPolygon(const Vec2* points, size_t count, const Color4B& fill, float borderWidth,
                     const Color4B& borderColor);
    // The axis-aligned rectangle between two corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& color);
    // The same rectangle shaded from `bottomColor` to `topColor` (skies).
    void drawGradientRect(const Vec2& origin, const Vec2& destination, const Color4B& bottomColor,
                          const Color4B& topColor);
    void drawSolidCircle(const Vec2& center, float radius, const Color4B& color, unsigned int segments = 0);
    // A triangle of three corners.
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    void clear();

    void setBlendMode(BlendMode mode) { _blend = mode; }
    size_t getVertexCount() const { return _local.size(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    DrawNode() = default;

private:
    // Reserves `vertices` corners; false (logged once) when the node would pass the 16-bit limit.
    bool room(size_t vertices);
    uint16_t addVertex(const Vec2& p, const Color4B& color);
    void addTriangle(uint16_t a, uint16_t b, uint16_t c);
    void addFan(const Vec2& center, float radius, const Color4B& color, unsigned int segments);
    static unsigned int segmentsFor(float radius);

    std::vector<Vertex> _local;
    std::vector<Vertex> _world;  // resized with _local, rewritten each frame
    std::vector<uint16_t> _indices;
    BlendMode _blend = BlendMode::ALPHA;
    bool _warnedFull = false;
};

}  // namespace engine
