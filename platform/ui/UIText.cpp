/*
 * Draws one string through an engine label that is created lazily. Setters store their value in
 * the style and call rebuild, which creates or updates the label from the whole style; a new
 * string or size goes straight to an existing label. Until the first non-empty text there is no
 * label, so style changes before that are only stored and take effect when it is made.
 */
#include "platform/ui/UIText.h"

#include "platform/engine/Label.h"
#include "platform/ui/Desaturate.h"
#include "platform/ui/UISettings.h"

namespace ui {

namespace {

engine::TextHAlignment toEngine(HAlign align) {
    switch (align) {
        case HAlign::Center:
            return engine::TextHAlignment::CENTER;
        case HAlign::Right:
            return engine::TextHAlignment::RIGHT;
        // Left breaks out to the final return, which also covers a value outside the enum.
        case HAlign::Left:
            break;
    }
    return engine::TextHAlignment::LEFT;
}

engine::TextVAlignment toEngine(VAlign align) {
    switch (align) {
        case VAlign::Middle:
            return engine::TextVAlignment::CENTER;
        case VAlign::Bottom:
            return engine::TextVAlignment::BOTTOM;
        case VAlign::Top:
            break;
    }
    return engine::TextVAlignment::TOP;
}

}  // namespace

UIText* UIText::create() {
    auto* text = new UIText();
    text->autorelease();
    return text;
}

void UIText::setText(const std::string& text) {
    if (text == _text) return;
    _text = text;
    // An existing label already carries the style, so only its string changes. Setting an empty
    // text keeps the label for reuse.
    if (_label) {
        _label->setString(_text);
    } else {
        rebuild();
    }
}

void UIText::setStyle(const TextStyle& style) {
    _style = style;
    rebuild();
}

void UIText::setColor(const engine::Color4B& color) {
    _style.color = color;
    rebuild();
}

void UIText::setFontSize(float points) {
    _style.fontSize = points;
    rebuild();
}

void UIText::setFont(const std::string& font) {
    _style.font = font;
    rebuild();
}

void UIText::setAlign(HAlign align, VAlign verticalAlign) {
    _style.align = align;
    _style.verticalAlign = verticalAlign;
    rebuild();
}

void UIText::setBold(bool bold) {
    _style.bold = bold;
    rebuild();
}

void UIText::setOutline(const engine::Color4B& color, int width) {
    _style.outlineColor = color;
    _style.outlineWidth = width;
    rebuild();
}

void UIText::setLineSpacing(float points) {
    _style.lineSpacing = points;
    rebuild();
}

void UIText::onSizeChanged() {
    // A size set before the label exists is not lost: rebuild reads the current size when it makes
    // one.
    if (_label) _label->setDimensions(getWidth(), getHeight());
}

void UIText::onLookChanged() {
    rebuild();
}

void UIText::rebuild() {
    // No label before the first text: an empty field costs no font lookup.
    if (!_label && _text.empty()) return;
    engine::TTFConfig config;
    config.fontFilePath = UISettings::resolveFont(_style.font);
    config.fontSize = _style.fontSize;
    config.bold = _style.bold;
    // A negative width counts as no outline: -2 gives 0.
    config.outlineSize = _style.outlineWidth > 0 ? _style.outlineWidth : 0;
    // The font config is replaced only if the file, size, weight or outline size differs, so a
    // change of colour or alignment leaves it alone. The steps below run for new and existing
    // labels alike.
    if (!_label) {
        _label = engine::Label::createWithTTF(config, _text, toEngine(_style.align));
        _label->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        getDisplayNode()->addChild(_label);
    } else if (_label->getTTFConfig().fontFilePath != config.fontFilePath ||
               _label->getTTFConfig().fontSize != config.fontSize ||
               _label->getTTFConfig().bold != config.bold ||
               _label->getTTFConfig().outlineSize != config.outlineSize) {
        _label->setTTFConfig(config);
    }
    // Desaturated copies go to the label while the style keeps the true colours, so a rebuild
    // after ungraying brings them back.
    bool gray = isGrayedEffective();
    _label->setTextColor(gray ? desaturate(_style.color) : _style.color);
    if (_style.outlineWidth > 0)
        _label->enableOutline(gray ? desaturate(_style.outlineColor) : _style.outlineColor,
                              _style.outlineWidth);
    _label->setLineSpacing(_style.lineSpacing);
    _label->setAlignment(toEngine(_style.align), toEngine(_style.verticalAlign));
    _label->setDimensions(getWidth(), getHeight());
}

}  // namespace ui
