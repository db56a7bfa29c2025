// RemoveSelf: the instant action that takes its target out of its parent.
#pragma once

#include "platform/engine/ActionInstant.h"

namespace engine {

// Removes the target from its parent; with `cleanup` its actions and schedules stop too.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float time) override;
    RemoveSelf* clone() const override;

private:
    bool _cleanup = true;
};

}  // namespace engine
