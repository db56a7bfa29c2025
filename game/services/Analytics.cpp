#include "game/services/Analytics.h"

#include <utility>

#include "platform/engine/Log.h"

namespace Analytics {
namespace {

std::function<void(const std::string&)>& recorder() {
    static std::function<void(const std::string&)> instance;
    return instance;
}

void report(const std::string& line) {
    LOG_DEBUG("ANALYTICS", "%s", line.c_str());
    if (recorder()) recorder()(line);
}

}  // namespace

namespace Event {

void earnVirtualCurrency(const std::string& name, int amount) {
    report("earn_virtual_currency " + name + " " + std::to_string(amount));
}

void spendVirtualCurrency(const std::string& name, int amount) {
    report("spend_virtual_currency " + name + " " + std::to_string(amount));
}

void changeLanguage(const std::string& from, const std::string& to) {
    report("change_lang_ev " + from + " " + to);
}

}  // namespace Event

void setCurrentScreen(const std::string& screen) {
    report("screen " + screen);
}

void onPause() {
    report("pause");
}

void onResume() {
    report("resume");
}

void setRecorder(std::function<void(const std::string& line)> newRecorder) {
    recorder() = std::move(newRecorder);
}

}  // namespace Analytics
