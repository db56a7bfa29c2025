#include "game/screens/RewardCountUp.h"

#include <cassert>
#include <cstdio>
#include <memory>

#include "platform/engine/Node.h"
#include "platform/ui/UIObject.h"

namespace RewardCountUp {
namespace {

// 64 bits: a large reward times ten must not wrap.
long long shareAt(int bonus, int k) {
    return static_cast<long long>(k) * bonus / kTicks;
}

}  // namespace

std::string textAt(int earned, int bonus, int k) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.f", static_cast<double>(earned + shareAt(bonus, k)));
    return buffer;
}

void start(engine::Node* host, const std::string& key, ui::UIObject* text, int earned, int bonus, int& step,
           int& shownBonus) {
    assert(host);
    if (!text) return;
    host->unschedule(key);
    step = 1;
    shownBonus = 0;
    int* stepCounter = &step;
    int* shown = &shownBonus;
    // The tick number, not the shared counter, picks the share: the text always ends at the total.
    auto tick = std::make_shared<int>(0);
    host->schedule(
        [text, earned, bonus, stepCounter, shown, tick](float) {
            const int k = ++*tick;
            *shown = static_cast<int>(shareAt(bonus, k));
            text->setText(textAt(earned, bonus, k));
            ++*stepCounter;
        },
        kIntervalSeconds, kTicks - 1, kIntervalSeconds, key);
}

}  // namespace RewardCountUp
