// The small markup of rich texts: <font color="#RRGGBB" size="30">..</font>, <b>..</b> and <br/>
// inside plain text; read into runs of one colour, size and weight each.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/TextStyle.h"

namespace ui {

struct RichTextRun {
    std::string text;
    engine::Color4B color;
    float fontSize = 0.0f;  // points
    bool bold = false;
    bool lineBreak = false;  // a <br/>: the run holds no text and starts a new line
};

class RichTextMarkup {
public:
    // Runs of `markup` starting from the style's colour, size and weight. Bad markup is logged
    // once and shows as one plain run of the whole text.
    static std::vector<RichTextRun> parse(const std::string& markup, const TextStyle& base);
    // "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool parseColor(const std::string& text, engine::Color4B& out);
};

}  // namespace ui
