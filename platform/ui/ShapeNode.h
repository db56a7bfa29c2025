// The engine node that draws a UI shape: a filled rectangle, rounded rectangle or ellipse filling
// its content size, with an optional outline inside the edge. Vertex buffers are members, rebuilt
// at the first draw after the shape changes, so steady drawing allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"

namespace ui {

enum class ShapeType { Rect, RoundRect, Ellipse };

class ShapeNode : public engine::Node {
public:
    static ShapeNode* create();

    // `cornerRadius` in points (round rectangles); `lineWidth` in points, 0 for no outline.
    void setShape(ShapeType type, const engine::Color4B& fill, const engine::Color4B& line, float lineWidth,
                  float cornerRadius);
    void setContentSize(const engine::Size& size) override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

    // The triangles in the node's own space (for tests).
    const std::vector<engine::Vertex>& getLocalVertices();

private:
    ShapeNode() = default;
    void rebuild();
    void outlineOf(float inset, std::vector<engine::Vec2>& out) const;

    ShapeType _type = ShapeType::Rect;
    engine::Color4B _fill = engine::Color4B::WHITE;
    engine::Color4B _line = engine::Color4B::BLACK;
    float _lineWidth = 0.0f;
    float _cornerRadius = 0.0f;
    bool _dirty = true;
    std::vector<engine::Vec2> _outer, _inner;  // scratch of rebuild()
    std::vector<engine::Vertex> _local;
    std::vector<engine::Vertex> _world;
    std::vector<uint16_t> _indices;
};

}  // namespace ui
