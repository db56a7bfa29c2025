// A text field: one string in a font, size, colour, alignment, weight, outline and line spacing,
// aligned in the object's box and wrapped at its width. Grayed text is drawn in grey.
#pragma once

#include <string>

#include "platform/ui/TextStyle.h"
#include "platform/ui/UIObject.h"

namespace engine {
class Label;
}

namespace ui {

class UIText : public UIObject {
public:
    static UIText* create();

    void setText(const std::string& text) override;
    std::string getText() const override { return _text; }

    void setStyle(const TextStyle& style);
    const TextStyle& getStyle() const { return _style; }
    void setColor(const engine::Color4B& color);
    void setFontSize(float points);
    void setFont(const std::string& font);
    void setAlign(HAlign align, VAlign verticalAlign = VAlign::Top);
    void setBold(bool bold);
    // `width` in points; 0 removes the outline.
    void setOutline(const engine::Color4B& color, int width);
    void setLineSpacing(float points);

    // The label that draws the text; null until there is text to draw.
    engine::Label* getLabel() const { return _label; }

protected:
    UIText() = default;
    void onSizeChanged() override;
    void onLookChanged() override;

private:
    void rebuild();

    std::string _text;
    TextStyle _style;
    engine::Label* _label = nullptr;  // child of the display node, made with the first text
};

}  // namespace ui
