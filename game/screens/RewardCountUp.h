// The count-up of a result popup's reward text after a rewarded video: every 0.1 s, ten times, the
// text shows the earned amount plus a growing share of the bonus, ending at earned + bonus.
#pragma once

#include <string>

namespace engine {
class Node;
}
namespace ui {
class UIObject;
}

namespace RewardCountUp {

constexpr int kTicks = 10;
constexpr float kIntervalSeconds = 0.1f;

// What the text shows at tick `k` (1 to kTicks): earned + (k * bonus) div kTicks, as "%.f".
std::string textAt(int earned, int bonus, int k);

// Counts `text` up on `host`'s timers under `key` (a count-up already running under that key is
// replaced). `step` is the caller's tick counter: set to 1 here and grown by one after each tick;
// `shownBonus` receives the share of the bonus each tick shows. Both must outlive the count-up, and
// `text` must live as long as `host` (a child of the host's UI). A null text counts nothing.
void start(engine::Node* host, const std::string& key, ui::UIObject* text, int earned, int bonus, int& step,
           int& shownBonus);

}  // namespace RewardCountUp
