// Runs an action a fixed number of times in a row; each run ends in its end state before the next
// starts, and time carries over between runs.
#pragma once

#include "platform/engine/ActionInterval.h"
#include "platform/engine/FiniteTimeAction.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    // Steps on the elapsed seconds themselves rather than on a rounded progress, so part boundaries
    // fall on the right frame however long the action runs.
    void step(float dt) override;
    void update(float time) override;
    Repeat* clone() const override;

    unsigned int getTimes() const { return _times; }
    FiniteTimeAction* getInnerAction() const { return _inner; }

private:
    Repeat() = default;
    // Runs everything due by `now` (seconds from the start); `finishAll` runs the rest to its end.
    void advanceTo(double now, bool finishAll);

    FiniteTimeAction* _inner = nullptr;  // retained
    unsigned int _times = 0;
    unsigned int _finishedRuns = 0;
};

}  // namespace engine
