// Show: the instant action that makes its target visible.
#pragma once

#include "platform/engine/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float time) override;
    Show* clone() const override;
};

}  // namespace engine
