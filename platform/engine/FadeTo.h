// Fades the target to an opacity (0 transparent .. 255 opaque), reached exactly at the end.
#pragma once

#include <cstdint>

#include "platform/engine/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    FadeTo* clone() const override;

protected:
    FadeTo() = default;
    void initWithOpacity(float seconds, uint8_t opacity);

    uint8_t _endOpacity = 255;
    uint8_t _startOpacity = 255;
};

}  // namespace engine
