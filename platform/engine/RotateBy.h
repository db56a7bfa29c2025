// Turns the target by an angle (degrees clockwise) from its angle when the action started.
#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RotateBy* clone() const override;

private:
    float _turn = 0.0f;        // degrees clockwise
    float _startAngle = 0.0f;  // degrees clockwise
};

}  // namespace engine
