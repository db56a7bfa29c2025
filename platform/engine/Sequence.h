// Runs actions one after another. Time carries over from one part to the next, so a long frame runs
// every part whose time has come, in order, within that frame.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/FiniteTimeAction.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null parts are skipped, so a list may end with nullptr.
    static Sequence* create(const std::vector<FiniteTimeAction*>& parts);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> parts);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    // Steps on the elapsed seconds themselves rather than on a rounded progress, so part boundaries
    // fall on the right frame however long the action runs.
    void step(float dt) override;
    // Progress only moves forward: parts already finished are not run again.
    void update(float time) override;
    Sequence* clone() const override;

    size_t getPartCount() const { return _parts.size(); }

private:
    Sequence() = default;
    // Runs everything due by `now` (seconds from the start); `finishAll` runs the rest to its end.
    void advanceTo(double now, bool finishAll);

    std::vector<FiniteTimeAction*> _parts;  // retained
    std::vector<double> _partStarts;        // seconds from the sequence's start
    size_t _nextPart = 0;                   // the first part not yet finished
    bool _nextPartStarted = false;
};

}  // namespace engine
