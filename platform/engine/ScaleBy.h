// Multiplies the target's scale by a factor, from its scale when the action started.
#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float seconds, float factor);
    static ScaleBy* create(float seconds, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    ScaleBy* clone() const override;

private:
    float _factorX = 1.0f;
    float _factorY = 1.0f;
    float _startX = 1.0f;
    float _startY = 1.0f;
};

}  // namespace engine
