// Runs an action again and again until it is stopped; it is never done. Time left over at the end of
// one run goes into the next, so a loop keeps its rhythm over any number of runs.
#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    RepeatForever* clone() const override;

    ActionInterval* getInnerAction() const { return _inner; }

private:
    RepeatForever() = default;

    ActionInterval* _inner = nullptr;  // retained
};

}  // namespace engine
