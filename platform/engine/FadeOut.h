// Fades the target to fully transparent (0).
#pragma once

#include "platform/engine/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);
    FadeOut* clone() const override;
};

}  // namespace engine
