// Hide: the instant action that hides its target.
#pragma once

#include "platform/engine/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float time) override;
    Hide* clone() const override;
};

}  // namespace engine
