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
// The rating prompt answered: `where` 1 after a won battle, 2 from the menu; `action` 3 no, 4 later,
// 5 rated; the player's bad review and comment (empty when there are none) follow.
void showRate(int where, int action, const std::string& badReview, const std::string& comment);

// A battle: its start, the player's record before it, the player's death (location: the wave or the
// stage index, as the caller says), a replay, and every way out of it. `levelFinish` takes the battle
// summary in this order; `action` is 1 menu, 2 next stage, 3 replay, 4 armory, 5 left from pause.
void StartPlay();
void SkillInfo();
void playerDied(float location);
void restartLevel(int life);
void levelUp(int won, float seconds, const std::string& action);
void levelFinish(int goldAtStart, int gemsAtStart, int goldEarned, int gemsEarned, int won, float seconds,
                 int action, int maxArrows, int arrowsLeft, int rewardClaimed, const int itemUses[8]);
// The first-run tutorial.
void beginTutorial();
void completeTutorial();
// A button press, named screen + "_" + button ("win_nextClick").
void clickButton(const std::string& name);
// A rewarded-video offer taken: kind 0 gold, 1 gems, 2 revive; amount in that currency.
void watchVideo(int kind, int amount, const std::string& button);
// Advertising: type 1 banner, 2 interstitial, 3 rewarded video; loadAd action 1 set up, 2 load
// asked, 3 loaded, 4 load failed; showAd action 1 shown, 0 asked and not shown.
void loadAd(int type, int action);
void showAd(int type, int action);
// Arrows bought in battle, and the first death on a stage, with what the player chose.
void BuyArrow(const std::string& action);
void firstDie(const std::string& action);
// A shop pack paid for: action 1 bought, 0 the payment failed. The third argument is not sent.
void buyPack(const std::string& name, int action, int);
// A skill raised or unlocked (its member name, "BONUS_ATK"), with the furthest stage reached and the
// player's skill upgrades of all time, counted in the stored setting "skill_upgrade_count".
void upgradeSkill(const std::string& name);
}  // namespace Event

// Attribution: a stage finished (level = stage index; success 1 won, 0 lost), and a store purchase
// of the product the store bridge calls `productId` (the shop's pack name), with its store price and
// currency; nothing for a product the bridge does not know.
namespace AppsFlyer {
void levelAchieved(int level, int score, int success);
void purchased(const std::string& productId);
}  // namespace AppsFlyer

// The stage being played (its number, from 1), read by the battle reports.
void setCurrentLevel(int level);
int getCurrentLevel();

void setCurrentScreen(const std::string& screen);
void onPause();
void onResume();

// Receives every line the calls above write (without the tag); an empty function removes it.
void setRecorder(std::function<void(const std::string& line)> recorder);

}  // namespace Analytics
