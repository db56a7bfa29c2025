// Runs actions one after another. Time carries over from one part to the next, so a long frame runs
// every part whose time has come, in order, within that frame.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/FiniteTimeAction.h"
#include "platform/engine/InlineList.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null parts are skipped, so a list may end with nullptr.
    static Sequence* create(const std::vector<FiniteTimeAction*>& parts);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> parts);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        FiniteTimeAction* const parts[] = {first, static_cast<FiniteTimeAction*>(rest)...};
        return createFrom(parts, 1 + sizeof...(rest));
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
    // Parts kept inside the sequence; longer lists go to the heap.
    static constexpr std::size_t kInlineParts = 6;
    struct Part {
        FiniteTimeAction* action = nullptr;  // retained
        double start = 0.0;                  // seconds from the sequence's start
    };

    Sequence() = default;
    static Sequence* createFrom(FiniteTimeAction* const* parts, std::size_t count);
    // Runs everything due by `now` (seconds from the start); `finishAll` runs the rest to its end.
    void advanceTo(double now, bool finishAll);

    InlineList<Part, kInlineParts> _parts;
    size_t _nextPart = 0;  // the first part not yet finished
    bool _nextPartStarted = false;
};

}  // namespace engine
