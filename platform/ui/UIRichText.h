// A text of runs in several colours, sizes and weights from a small markup (see RichTextMarkup),
// laid out left to right and wrapped at the object's width.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/RichTextMarkup.h"
#include "platform/ui/UIObject.h"

namespace engine {
class Label;
}

namespace ui {

class UIRichText : public UIObject {
public:
    static UIRichText* create();

    // The markup; the runs are read at once.
    void setText(const std::string& markup) override;
    std::string getText() const override { return _markup; }
    // The colour, size, weight and font of text outside any tag.
    void setStyle(const TextStyle& style);
    const TextStyle& getStyle() const { return _style; }
    const std::vector<RichTextRun>& getRuns() const { return _runs; }
    // The height the laid-out runs take, points.
    float getTextHeight() const { return _textHeight; }

protected:
    UIRichText() = default;
    void onSizeChanged() override;
    void onLookChanged() override;

private:
    void rebuild();
    void layout();

    std::string _markup;
    TextStyle _style;
    std::vector<RichTextRun> _runs;
    std::vector<engine::Label*> _labels;  // children of the display node, one per text run
    float _textHeight = 0.0f;
};

}  // namespace ui
