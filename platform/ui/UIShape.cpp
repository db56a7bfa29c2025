/*
 * Keeps a shape's type, colours and measures and hands them to a child ShapeNode whenever they or
 * the object's look change. Size takes a separate path, straight to the node's content size.
 */
#include "platform/ui/UIShape.h"

#include "platform/ui/Desaturate.h"

namespace ui {

UIShape* UIShape::create() {
    auto* shape = new UIShape();
    shape->autorelease();
    return shape;
}

UIShape::UIShape() : _node(ShapeNode::create()) {
    getDisplayNode()->addChild(_node);
}

void UIShape::setShape(ShapeType type, const engine::Color4B& fill, const engine::Color4B& line,
                       float lineWidth, float cornerRadius) {
    _type = type;
    _fill = fill;
    _line = line;
    _lineWidth = lineWidth;
    _cornerRadius = cornerRadius;
    redraw();
}

void UIShape::setFillColor(const engine::Color4B& fill) {
    _fill = fill;
    redraw();
}

void UIShape::onSizeChanged() {
    _node->setContentSize(getSize());
}

void UIShape::onLookChanged() {
    redraw();
}

void UIShape::redraw() {
    // Grey goes only into the values passed on; the stored colours stay as set, so the getters
    // report them and ungraying restores them.
    bool gray = isGrayedEffective();
    _node->setShape(_type, gray ? desaturate(_fill) : _fill, gray ? desaturate(_line) : _line, _lineWidth,
                    _cornerRadius);
}

}  // namespace ui
