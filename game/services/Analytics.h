// The game's analytics calls. For now each call writes one debug line tagged "ANALYTICS"; a test
// (or a tool) can also watch the lines through a recorder. Fire-and-forget: nothing depends on them.
#pragma once

#include <functional>
#include <string>

namespace Analytics {

namespace Event {
// Currency earned or spent; name is "gold" or "gem", amount in that currency.
void earnVirtualCurrency(const std::string& name, int amount);
void spendVirtualCurrency(const std::string& name, int amount);
// The player switched language; both are display names.
void changeLanguage(const std::string& from, const std::string& to);
}  // namespace Event

void setCurrentScreen(const std::string& screen);
void onPause();
void onResume();

// Receives every line the calls above write (without the tag); an empty function removes it.
void setRecorder(std::function<void(const std::string& line)> recorder);

}  // namespace Analytics
