// The game's catalogue of analytics reports: every event with its parameters and its remote on/off
// switch, the user properties, the attribution events, and the counters and levels they carry.
// Fire-and-forget: nothing waits for a report and no game state depends on one.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace Analytics {

// The event switches, all on, before remote configuration has a say.
const std::unordered_map<std::string, bool>& defaultSwitches();

// Reads the counters from the stored settings, registers the switches as remote defaults and takes
// each switch's remote value, plans the notifications, and starts the attribution service. Once, at
// start-up, after FirebaseUtils::init and the managers.
void init();
// Gives the remote notification list "pn_list" (empty by default) to the notification planner.
void initPN();
// The planner that takes "pn_list" (none until the notification planner installs itself).
void setNotificationListReceiver(std::function<void(const std::string& list)> receiver);

// Whether the event switch `name` is on; a switch not in the table reads false (and is added so).
bool isSwitchOn(const std::string& name);

// The stage being played (its number, from 1), set when a battle starts, and the furthest stage
// unlocked, reported by the stage manager.
void setCurrentLevel(int level);
int getCurrentLevel();
void setHighestLevel(int level);
int getHighestLevel();

// The application goes to the background and comes back: written reports reach the disk, and
// the attribution service is told.
void pause();
void resume();

// "<event>_<name>", the key of most parameters.
std::string getParamKey(const std::string& event, const std::string& name);

// The counters since the process started and of all time, and the last button pressed (tests and
// tools).
int getWatchVideoFromOpen();
int getWatchVideoFromStart();
int getSkillUpgradeCount();
const std::string& getCurrentButton();

// Receives a short text of every report handed to the services: "<event> <key>=<value> ..." with
// the event's own name taken off the front of each key ("click_button_ev name=win_nextClick
// level=3"), "user_property <name>=<value>" and "af <event> ..."; an empty function removes it.
void setRecorder(std::function<void(const std::string& line)> recorder);

// The switches back to the table, the counters to 0, no level, no button, no recorder (tests).
void resetForTesting();

namespace Property {
// The user property "current_level": the player's level.
void setCurrentLevel(int level);
// The user property "scene_name": the screen just shown, while the switch "scene_name" is on (it is
// not in the table, so only remote configuration turns it on). A new screen is also the moment the
// reports of the last one are written out.
void setCurrentScene(const std::string& sceneName);
}  // namespace Property

namespace Event {
// Currency earned or spent; name is "gold" or "gem", value in that currency.
void earnVirtualCurrency(const std::string& name, int value);
void spendVirtualCurrency(const std::string& name, int value);
// The player switched language; both are display names.
void changeLanguage(const std::string& current, const std::string& next);
// The rating prompt answered: `where` 1 after a won battle, 2 from the menu; `action` 3 no, 4 later,
// 5 rated; the player's bad review and comment (empty when there are none) follow.
void showRate(int where, int action, const std::string& badReview, const std::string& comment);

// A battle: its start and the player's record before it, the player's death (location: the wave or
// the stage index, as the caller says), a replay (life: revives left), and every way out of it.
// `levelFinish` takes the battle summary in this order; `action` is 1 menu, 2 next stage, 3 replay,
// 4 armory, 5 left from pause. Times in seconds.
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
// A rewarded-video offer taken: kind 0 gold, 1 gems, 2 revive; amount in that currency; the button
// (none when empty).
void watchVideo(int kind, int amount, const std::string& button);
// Advertising: type 1 banner, 2 interstitial, 3 rewarded video; loadAd action 1 set up, 2 load
// asked, 3 loaded, 4 load failed; showAd action 1 shown, 0 asked and not shown.
void loadAd(int type, int action);
void showAd(int type, int action);
// Arrows bought in battle, and the first death on a stage, with what the player chose.
void BuyArrow(const std::string& action);
void firstDie(const std::string& action);
// A shop pack: action 1 bought, 0 offered or the payment failed. The third argument is not sent.
void buyPack(const std::string& name, int action, int);
// A skill raised or unlocked (its member name, "BONUS_ATK").
void upgradeSkill(const std::string& name);
}  // namespace Event

// Attribution: a stage finished (level = stage index; success 1 won, 0 lost), and a store purchase
// of the product the store bridge calls `productId` (the shop's pack name), with its store price and
// currency; nothing for a product the bridge does not know.
namespace AppsFlyer {
void levelAchieved(int level, int score, int success);
void purchased(const std::string& productId);
}  // namespace AppsFlyer

}  // namespace Analytics
