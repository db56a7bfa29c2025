// A component that shows a value between a minimum and a maximum: its "bar" child is cut to the
// filled fraction of its full width, and its "title" text child, when there is one, shows the value.
#pragma once

#include "platform/ui/UIComponent.h"

namespace ui {

enum class ProgressTitle { None, Percent, Value, ValueAndMax };

class UIProgressBar : public UIComponent {
public:
    static UIProgressBar* create();

    void setMin(double min);
    void setMax(double max);
    void setValue(double value);
    double getMin() const { return _min; }
    double getMax() const { return _max; }
    double getValue() const { return _value; }
    // 0..1. With a maximum not above the minimum, full once the value reaches the maximum.
    double getFraction() const;
    void setTitleType(ProgressTitle type);
    ProgressTitle getTitleType() const { return _titleType; }

protected:
    UIProgressBar();
    void onChildrenChanged() override;

private:
    void update();

    double _min = 0.0;
    double _max = 100.0;
    double _value = 0.0;
    ProgressTitle _titleType = ProgressTitle::None;
    float _barFullWidth = -1.0f;  // points; taken from the "bar" child when it arrives
};

}  // namespace ui
