/*
 * Turns a value and its range into the width of the "bar" child and the text of the "title" child.
 * Each setter stores its number as given and calls update, which redraws both children from the
 * current state; either child may be absent.
 */
#include "platform/ui/UIProgressBar.h"

#include <cmath>
#include <cstdio>

namespace ui {

UIProgressBar* UIProgressBar::create() {
    auto* bar = new UIProgressBar();
    bar->autorelease();
    return bar;
}

UIProgressBar::UIProgressBar() {
    setOpaque(true);
}

void UIProgressBar::setMin(double min) {
    _min = min;
    update();
}

void UIProgressBar::setMax(double max) {
    _max = max;
    update();
}

void UIProgressBar::setValue(double value) {
    _value = value;
    update();
}

void UIProgressBar::setTitleType(ProgressTitle type) {
    _titleType = type;
    update();
}

double UIProgressBar::getFraction() const {
    // Guards the division below against a zero or negative range.
    if (_max <= _min) return _value >= _max ? 1.0 : 0.0;
    // With a range of 10 to 20, a value of 15 gives 0.5, and 25 gives 1.5, which is clamped to 1.
    double fraction = (_value - _min) / (_max - _min);
    return fraction < 0.0 ? 0.0 : (fraction > 1.0 ? 1.0 : fraction);
}

void UIProgressBar::onChildrenChanged() {
    UIObject* bar = getChild("bar");
    // Taken once, before the first update cuts the bar; reading it again later would take the
    // shortened width for the full one. Negative means not taken yet.
    if (bar && _barFullWidth < 0.0f) _barFullWidth = bar->getWidth();
    update();
}

void UIProgressBar::update() {
    auto fraction = static_cast<float>(getFraction());
    if (UIObject* bar = getChild("bar"); bar && _barFullWidth >= 0.0f) {
        bar->setSize(_barFullWidth * fraction, bar->getHeight());
        // An empty bar draws nothing (a zero-width rounded shape would still show its ends).
        bar->setVisible(fraction > 0.0f);
    }
    UIObject* title = getChild("title");
    // With None the title keeps whatever text it already has.
    if (!title || _titleType == ProgressTitle::None) return;
    char text[64];
    switch (_titleType) {
        case ProgressTitle::Percent:
            std::snprintf(text, sizeof text, "%d%%", static_cast<int>(std::lround(fraction * 100.0f)));
            break;
        case ProgressTitle::Value:
            // The stored value is not clamped, so the text can read 120 while the bar stands at
            // full.
            std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(_value)));
            break;
        case ProgressTitle::ValueAndMax:
            std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(std::lround(_value)),
                          static_cast<int>(std::lround(_max)));
            break;
        case ProgressTitle::None:
            return;
    }
    title->setText(text);
}

}  // namespace ui
