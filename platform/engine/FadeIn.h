// Fades the target to fully opaque (255).
#pragma once

#include "platform/engine/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);
    FadeIn* clone() const override;
};

}  // namespace engine
