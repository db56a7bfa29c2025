// Runs an action a fixed number of times in a row; each run ends in its end state before the next
// starts, and time carries over between runs.
#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    Repeat* clone() const override;

    unsigned int getTimes() const { return _times; }
    FiniteTimeAction* getInnerAction() const { return _inner; }

private:
    Repeat() = default;

    FiniteTimeAction* _inner = nullptr;  // retained
    unsigned int _times = 0;
    unsigned int _finishedRuns = 0;
};

}  // namespace engine
