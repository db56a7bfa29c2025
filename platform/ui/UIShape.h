// A plain shape filling the object's box: rectangle, rounded rectangle or ellipse, with a fill
// colour and an optional outline (a battle's invisible "touchArea" is a shape with no fill).
#pragma once

#include "platform/ui/ShapeNode.h"
#include "platform/ui/UIObject.h"

namespace ui {

class UIShape : public UIObject {
public:
    static UIShape* create();

    // `lineWidth` and `cornerRadius` in points.
    void setShape(ShapeType type, const engine::Color4B& fill,
                  const engine::Color4B& line = engine::Color4B(), float lineWidth = 0.0f,
                  float cornerRadius = 0.0f);
    ShapeType getType() const { return _type; }
    void setFillColor(const engine::Color4B& fill);
    const engine::Color4B& getFillColor() const { return _fill; }
    const engine::Color4B& getLineColor() const { return _line; }
    float getLineWidth() const { return _lineWidth; }
    float getCornerRadius() const { return _cornerRadius; }

protected:
    UIShape();
    void onSizeChanged() override;
    void onLookChanged() override;

private:
    void redraw();

    ShapeType _type = ShapeType::Rect;
    engine::Color4B _fill = engine::Color4B(0, 0, 0, 0);
    engine::Color4B _line = engine::Color4B(0, 0, 0, 0);
    float _lineWidth = 0.0f;
    float _cornerRadius = 0.0f;
    ShapeNode* _node;  // child of the display node
};

}  // namespace ui
