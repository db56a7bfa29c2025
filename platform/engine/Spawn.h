// Runs actions together from the same start; it ends when its longest part ends.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/FiniteTimeAction.h"
#include "platform/engine/InlineList.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Null parts are skipped, so a list may end with nullptr.
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> parts);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        FiniteTimeAction* const parts[] = {first, static_cast<FiniteTimeAction*>(rest)...};
        return createFrom(parts, 1 + sizeof...(rest));
    }
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    // Steps on the elapsed seconds themselves rather than on a rounded progress, so part boundaries
    // fall on the right frame however long the action runs.
    void step(float dt) override;
    void update(float time) override;
    Spawn* clone() const override;

private:
    // Parts kept inside the spawn; longer lists go to the heap.
    static constexpr std::size_t kInlineParts = 6;

    Spawn() = default;
    static Spawn* createFrom(FiniteTimeAction* const* parts, std::size_t count);
    // Runs everything due by `now` (seconds from the start); `finishAll` runs the rest to its end.
    void advanceTo(double now, bool finishAll);

    struct Part {
        FiniteTimeAction* action = nullptr;  // retained
        bool finished = false;
    };
    InlineList<Part, kInlineParts> _parts;
};

}  // namespace engine
