// The main menu's free-gem offer: a rewarded advertisement for a few gems, up to twenty a day. With
// no advertisement ready (always, while advertising is off) the button stays inactive.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "game/app/Commons.h"
#include "game/app/GameFonts.h"
#include "game/app/Random.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/MainLayer.h"
#include "game/services/AdsBridge.h"
#include "game/services/Analytics.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/MoveBy.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/Sequence.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/UIObject.h"

namespace {

constexpr const char* kCheckKey = "freeGemCheck";
constexpr const char* kVideoKey = "freeGemVideo";
constexpr int kLeastGems = 2;
constexpr int kMostGems = 5;
constexpr float kGainSize = 30.0f;
constexpr float kGainRise = 5.0f;  // points
constexpr float kGainSeconds = 1.0f;
const engine::Color4B kGainOutline(90, 20, 20, 255);
constexpr int kGainOutlineWidth = 2;

// Whether the stored time (decimal seconds since the epoch) falls on today's local calendar day. An
// unreadable time is another day: the count starts again rather than staying blocked.
bool isToday(const std::string& stored) {
    char* end = nullptr;
    const long long seconds = std::strtoll(stored.c_str(), &end, 10);
    // strtoll leaves end at the start when it finds no number, which tells unreadable text from a
    // stored 0.
    if (end == stored.c_str()) return false;
    const std::time_t then = static_cast<std::time_t>(seconds);
    const std::time_t now = Commons::now();
    std::tm thenDay{};
    std::tm today{};
    // localtime_r fills the caller's own struct; plain localtime may reuse one buffer for both
    // calls, and the two days would then compare equal.
    if (localtime_r(&then, &thenDay) == nullptr || localtime_r(&now, &today) == nullptr) return false;
    // The year too: the same date a year later is another day.
    return thenDay.tm_year == today.tm_year && thenDay.tm_yday == today.tm_yday;
}

// Asks about the same two slots from which onFreeGemButton picks, so the two must be changed
// together.
bool anyVideoReady() {
    return kelvra::admob::hasRewarded(0) || kelvra::admob::hasRewarded(1);
}

}  // namespace

void MainLayer::setUpFreeGems() {
    SaveManager* save = SaveManager::_singleton;
    _freeGemsToday = save->getInt(SaveKey::FREE_GEMS_TODAY, 0);
    const std::string firstClaim = save->getString(SaveKey::FREE_GEMS_DAY_TIME, "");
    // Resets the count in memory only. With 7 saved yesterday it is 0 here, and the save catches
    // up when the next video ends: the count becomes 1 and, because it is 1, a new day time is
    // written too.
    if (!firstClaim.empty() && !isToday(firstClaim)) _freeGemsToday = 0;
    if (!_freeCoin) return;
    if (_freeGemsToday >= kMostFreeGemsPerDay) {
        _freeCoin->setTouchable(true);
        return;
    }
    _freeGemEffect = Singleton<SpineManager>::_singleton->newAnim("free_gems");
    if (_freeGemEffect) {
        _freeGemEffect->setPosition(_freeCoin->getWidth() / 2.0f, _freeCoin->getHeight() / 2.0f);
        _freeCoin->getDisplayNode()->addChild(_freeGemEffect);
    } else {
        LOG_WARN("MENU", "no skeleton \"free_gems\"; the free-gem button shows without it");
    }
    // The first look decides the look; later ones change it only when the answer changes.
    _freeGemReady = !anyVideoReady();
    // The flag now holds the opposite of the present answer, so this call sees a change and sets
    // both the animation and the touchability.
    checkFreeGems();
    startFreeGemChecks(kFreeGemCheckSeconds);
}

void MainLayer::checkFreeGems() {
    const bool ready = anyVideoReady() && _freeGemsToday < kMostFreeGemsPerDay && !_freeGemVideoPending;
    // Without this return each check would start the looping animation again from its beginning.
    if (ready == _freeGemReady) return;
    _freeGemReady = ready;
    if (_freeGemEffect) _freeGemEffect->setAnimation(0, ready ? "actice" : "inactive", true);
    if (_freeCoin) _freeCoin->setTouchable(ready);
}

// Drops the running check first, so a call with another interval replaces it instead of adding a
// second one.
void MainLayer::startFreeGemChecks(float interval) {
    unschedule(kCheckKey);
    schedule([this](float) { checkFreeGems(); }, interval, kCheckKey);
}

void MainLayer::onFreeGemButton() {
    SoundUtils::playSound("sound/sfx_click.mp3");
    if (_freeGemsToday >= kMostFreeGemsPerDay || _freeGemVideoPending) return;
    // Set at the tap, not when the video starts, so a second tap during kOpenDelay is turned away;
    // checkFreeGems also counts the offer as not ready while it is set.
    _freeGemVideoPending = true;
    scheduleOnce(
        [this](float) {
            // Slot 0 is preferred; slot 1 is the fallback, taken without asking again.
            const unsigned slot = kelvra::admob::hasRewarded(0) ? 0 : 1;
            // Kept until the advertisement closes, however long it plays.
            retain();
            kelvra::admob::showRewarded(slot, [this](bool earned) {
                onFreeGemVideo(earned);
                // Pairs with the retain above and comes last, as it may destroy this object.
                release();
            });
        },
        kOpenDelay, kVideoKey);
}

void MainLayer::onFreeGemVideo(bool earned) {
    _freeGemVideoPending = false;
    SaveManager* save = SaveManager::_singleton;
    ++_freeGemsToday;
    save->setInt(SaveKey::FREE_GEMS_TODAY, _freeGemsToday);
    // Only the first video of a day writes the time, and isToday measures from that one; later
    // videos just raise the count.
    if (_freeGemsToday == 1)
        save->setString(SaveKey::FREE_GEMS_DAY_TIME, std::to_string(static_cast<long long>(Commons::now())));
    // Kept in step with the inactive look set here, so the first later check that finds a video
    // ready sees a change and wakes the button.
    _freeGemReady = false;
    if (_freeGemEffect) _freeGemEffect->setAnimation(0, "inactive", true);
    if (_freeCoin) _freeCoin->setTouchable(false);
    unschedule(kCheckKey);
    if (_freeGemsToday < kMostFreeGemsPerDay) {
        startFreeGemChecks(kFreeGemRecheckSeconds);
    } else if (_freeCoin) {
        _freeCoin->setVisible(false);
    }
    if (earned) {
        const int gems = Random::rangeInt(kLeastGems, kMostGems);
        Commons::addGem(gems);
        Analytics::Event::watchVideo(1, gems, "main_watchAds");
        showGemGain(gems);
    }
    onRefresh();
}

void MainLayer::showGemGain(int gems) {
    if (!_gemButton) return;
    char text[16];
    std::snprintf(text, sizeof text, "+ %d", gems);
    engine::Label* gain = engine::Label::createWithTTF(text, GameFonts::kDisplay, kGainSize);
    gain->enableOutline(kGainOutline, kGainOutlineWidth);
    // Measured from the gem button's own corner, since the label becomes its child; RemoveSelf
    // takes the label away once it has risen.
    gain->setPosition(_gemButton->getWidth() / 2.0f, _gemButton->getHeight() / 2.0f);
    gain->runAction(engine::Sequence::create(
        engine::MoveBy::create(kGainSeconds, engine::Vec2(0.0f, kGainRise)), engine::RemoveSelf::create()));
    _gemButton->getDisplayNode()->addChild(gain);
}
