#include "platform/ui/UIRichText.h"

#include <algorithm>

#include "platform/engine/Label.h"
#include "platform/ui/Desaturate.h"
#include "platform/ui/UISettings.h"

namespace ui {

UIRichText* UIRichText::create() {
    auto* text = new UIRichText();
    text->autorelease();
    return text;
}

void UIRichText::setText(const std::string& markup) {
    _markup = markup;
    _runs = RichTextMarkup::parse(markup, _style);
    rebuild();
}

void UIRichText::setStyle(const TextStyle& style) {
    _style = style;
    _runs = RichTextMarkup::parse(_markup, _style);
    rebuild();
}

void UIRichText::onSizeChanged() {
    layout();
}

void UIRichText::onLookChanged() {
    rebuild();
}

void UIRichText::rebuild() {
    for (engine::Label* label : _labels) label->removeFromParentAndCleanup(true);
    _labels.clear();
    bool gray = isGrayedEffective();
    for (const RichTextRun& run : _runs) {
        if (run.lineBreak || run.text.empty()) continue;
        engine::TTFConfig config;
        config.fontFilePath = UISettings::resolveFont(_style.font);
        config.fontSize = run.fontSize;
        config.bold = run.bold;
        config.outlineSize = _style.outlineWidth;
        engine::Label* label = engine::Label::createWithTTF(config, run.text);
        label->setTextColor(gray ? desaturate(run.color) : run.color);
        if (_style.outlineWidth > 0)
            label->enableOutline(gray ? desaturate(_style.outlineColor) : _style.outlineColor,
                                 _style.outlineWidth);
        label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));  // placed by its top-left corner
        getDisplayNode()->addChild(label);
        _labels.push_back(label);
    }
    layout();
}

void UIRichText::layout() {
    // Runs follow each other on a line; a run that does not fit on what is left of the line starts
    // the next one, wrapped at the full width when it is longer than a line.
    float width = getWidth();
    float x = 0.0f, y = 0.0f, lineHeight = 0.0f;
    size_t next = 0;
    for (const RichTextRun& run : _runs) {
        if (run.lineBreak) {
            y += std::max(lineHeight, _style.fontSize) + _style.lineSpacing;
            x = 0.0f;
            lineHeight = 0.0f;
            continue;
        }
        if (run.text.empty() || next >= _labels.size()) continue;
        engine::Label* label = _labels[next++];
        label->setDimensions(0.0f, 0.0f);
        engine::Size size = label->getContentSize();
        if (x > 0.0f && width > 0.0f && x + size.width > width) {
            y += lineHeight + _style.lineSpacing;
            x = 0.0f;
            lineHeight = 0.0f;
        }
        if (x == 0.0f && width > 0.0f && size.width > width) {
            label->setDimensions(width, 0.0f);
            size = label->getContentSize();
        }
        label->setPosition(x, getHeight() - y);
        // A label measures no trailing spaces, yet they part this run from the next one.
        size_t spaces = run.text.size() - std::min(run.text.size(), run.text.find_last_not_of(' ') + 1);
        x += size.width + static_cast<float>(spaces) * run.fontSize * 0.25f;
        lineHeight = std::max(lineHeight, size.height);
    }
    _textHeight = y + lineHeight;
}

}  // namespace ui
