// Inside the analytics catalogue: the parameters of one report, built on the stack, and the
// hand-off of a report to the services (and to a test's recorder).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdk/EventLog.h"

namespace Analytics::detail {

// Up to kCapacity parameters; keys and texts are views, so nothing is copied or allocated.
class Params {
public:
    static constexpr size_t kCapacity = 32;

    Params& add(std::string_view key, int64_t value);
    Params& add(std::string_view key, std::string_view text);
    Params& add(std::string_view key, const std::string& text) { return add(key, std::string_view(text)); }
    Params& add(std::string_view key, const char* text) { return add(key, std::string_view(text)); }
    Params& add(std::string_view key, int value) { return add(key, static_cast<int64_t>(value)); }
    Params& addDouble(std::string_view key, double value);
    // A temporary text would be gone before the report is written.
    Params& add(std::string_view key, std::string&& text) = delete;
    // A float or a bool would turn into an integer unseen: say which is meant.
    Params& add(std::string_view key, float value) = delete;
    Params& add(std::string_view key, double value) = delete;
    Params& add(std::string_view key, bool value) = delete;

    const sdk::Param* data() const { return _items.data(); }
    size_t size() const { return _count; }

private:
    std::array<sdk::Param, kCapacity> _items{};
    size_t _count = 0;
};

// The event to the analytics service, when its switch is on.
void send(const std::string& event, const Params& params);
// The event to the attribution service, when its switch is on.
void sendAttribution(const std::string& event, const Params& params);

// The furthest stage unlocked, the player's level, and the battles started.
int highestLevel();
int playerLevel();
int playCount();

// The process-wide numbers of the catalogue.
struct State {
    int currentLevel = 0;
    int highestLevel = 0;
    int watchVideoFromOpen = 0;
    int watchVideoFromStart = 0;
    int skillUpgradeCount = 0;
    std::string currentButton;
};
State& state();

}  // namespace Analytics::detail
