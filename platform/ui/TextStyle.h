// How a text field or rich text writes its text: font (a registered family, a TTF path or a
// "ui://" font item), size in points, colour, alignment in its box, bold, outline and line spacing.
#pragma once

#include <string>

#include "platform/engine/Geometry.h"

namespace ui {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    std::string font;        // empty: the default font
    float fontSize = 24.0f;  // points
    engine::Color4B color = engine::Color4B(43, 29, 20, 255);
    HAlign align = HAlign::Left;
    VAlign verticalAlign = VAlign::Top;
    bool bold = false;
    engine::Color4B outlineColor = engine::Color4B(43, 29, 20, 255);
    int outlineWidth = 0;      // points; 0: no outline
    float lineSpacing = 0.0f;  // extra points between lines
};

}  // namespace ui
