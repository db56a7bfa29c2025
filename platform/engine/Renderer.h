// The drawing hook of the frame loop: nodes submit textured triangles in world space, back to front.
// Headless runs have no renderer; the desktop backend batches the triangles by texture and state.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/engine/Geometry.h"

namespace engine {

class Texture2D;

// One corner of a triangle: world position (points, origin bottom left), colour (already multiplied
// by the node's displayed colour and opacity) and texture coordinates (0..1, origin top left).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

enum class BlendMode : uint8_t {
    ALPHA,     // source over, straight alpha
    ADDITIVE,  // glows, sparks, flashes
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame; `visibleSize` is the visible area in points.
    virtual void beginFrame(const Size& visibleSize) = 0;

    // Triangles in world space. A null texture draws plain colour. The data is copied before
    // the call returns (callers keep their own buffers to avoid per-frame allocation).
    virtual void drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                               const uint16_t* indices, size_t indexCount,
                               BlendMode blend = BlendMode::ALPHA) = 0;

    // Limits drawing to a world-space rectangle (points), intersected with the current limit.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;

    virtual void endFrame() = 0;
};

}  // namespace engine
