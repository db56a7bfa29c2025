// Runs actions together from the same start; it ends when its longest part ends.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/engine/ActionInterval.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Null parts are skipped, so a list may end with nullptr.
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> parts);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    Spawn* clone() const override;

private:
    Spawn() = default;

    struct Part {
        FiniteTimeAction* action = nullptr;  // retained
        bool finished = false;
    };
    std::vector<Part> _parts;
};

}  // namespace engine
