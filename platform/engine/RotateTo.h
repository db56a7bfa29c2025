// Turns the target to an angle (degrees clockwise) the short way round; the exact angle is set at the
// end.
#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RotateTo* clone() const override;

private:
    float _endAngle = 0.0f;    // degrees clockwise
    float _startAngle = 0.0f;  // degrees clockwise
    float _turn = 0.0f;        // degrees clockwise, in -180..180
};

}  // namespace engine
