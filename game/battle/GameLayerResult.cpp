// The end of a battle: the loss (at once, or 3 s later through the lose sequence), the win (one gem
// 3 s later, then the rating prompt when one is due, and the win popup), and the experience earned.
#include <string>

#include "game/app/EventManager.h"
#include "game/app/LayerManager.h"
#include "game/battle/GameLayer.h"
#include "game/save/SaveTransaction.h"
#include "game/screens/LosePopup.h"
#include "game/screens/RatePopup1.h"
#include "game/screens/WinPopup.h"
#include "game/stage/LevelManager.h"
#include "game/stage/StageManager.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/UserDefault.h"
#include "platform/ui/UIObject.h"
#include "platform/ui/UIPackage.h"

namespace {

constexpr const char* kTag = "battle";
constexpr float kResultDelay = 3.0f;       // seconds from the end of the fight to its popup
constexpr float kRatingDelay = 0.6f;       // seconds before the rating prompt
constexpr int kFirstRatedStage = 4;        // stage index from which a win may ask for a rating
constexpr int kDefaultRatedStage = 4;      // "stage_rate" before the player was ever asked
constexpr int kStagesBetweenPrompts = 10;  // a positive "show_rate" asks again this many stages on

}  // namespace

void GameLayer::logSummary(const char* outcome) const {
    const BattleSummary summary = getBattleSummary();
    std::string uses;
    for (int count : summary.itemUses) uses += " " + std::to_string(count);
    LOG_INFO(kTag, "stage %d %s: %d s, %d of %d arrows left, gold %d +%d, gems %d +%d, items used%s",
             StageManager::_singleton->currentStage + 1, outcome, summary.battleTime, summary.arrowsLeft,
             summary.maxArrows, summary.goldAtStart, summary.goldEarned, summary.gemsAtStart,
             summary.gemsEarned, uses.c_str());
}

void GameLayer::awardExperience() {
    if (_expAwarded) return;
    _expAwarded = true;
    LevelManager::getInstance()->AddExp(_expGained, static_cast<int>(_battleTime));
}

void GameLayer::loseGame(bool delayed) {
    // Once won or already being lost, nothing more: the experience goes to the level once.
    if (_won || _losing) return;
    _losing = true;
    _gameOver = true;
    if (!delayed) {
        showLosePopup();
        return;
    }
    auto* sequence = engine::Sequence::create(engine::DelayTime::create(kResultDelay),
                                              engine::CallFunc::create([this]() { showLosePopup(); }));
    sequence->setTag(kLoseSequenceTag);
    runAction(sequence);
}

void GameLayer::showLosePopup() {
    _outOfArrowsLoss = false;  // the loss is here: nothing coming in calls it off any more
    awardExperience();
    hideResultPanels();
    logSummary("lost");
    if (auto* popup = LosePopup::create(getBattleSummary())) {
        LayerManager::getInstance()->pushLayer(popup);
    } else {
        LOG_WARN(kTag, "the lose popup could not be made");
    }
}

void GameLayer::winGame() {
    if (_won) return;
    _won = true;
    if (_pauseButton != nullptr) _pauseButton->setVisible(false);
    // The last arrow may have started the lose sequence, or the player fell as the last enemy did.
    stopAllActionsByTag(kLoseSequenceTag);
    stopAllActionsByTag(kDeathSequenceTag);
    awardExperience();
    runAction(engine::Sequence::create(engine::DelayTime::create(kResultDelay),
                                       engine::CallFunc::create([this]() { showWinResult(); })));
}

void GameLayer::showWinResult() {
    // The win's gem and the stage it unlocks (when the win popup opens now) go in together.
    SaveTransaction settlement;
    int gem = 1;
    sendEvent(EventId::GEMS_GAINED, &gem);
    hideResultPanels();
    const int stage = StageManager::_singleton->currentStage;
    if (stage < kFirstRatedStage) {
        pushWinPopup(true);
        return;
    }
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    const int showRate = settings->getIntegerForKey("show_rate", 0);
    bool ask = false;
    if (showRate == 0) {
        settings->setIntegerForKey("show_rate", 1);
        ask = true;
    } else if (showRate > 0) {
        ask = stage == settings->getIntegerForKey("stage_rate", kDefaultRatedStage) + kStagesBetweenPrompts;
    }
    if (ask) {
        scheduleOnce([this](float) { showRatingPromptOrWinPopup(); }, kRatingDelay, "popup_rate");
    } else {
        pushWinPopup(true);
    }
}

void GameLayer::showRatingPromptOrWinPopup() {
    // The prompt's answers come back as SHOW_WIN_POPUP or SHOW_WIN_POPUP_RATED (handleEvent).
    ui::UIPackage* package = LayerManager::getInstance()->getCurrentPackage();
    const char* scene = "RatePopup";
    if (package == nullptr || package->getItem(scene) == nullptr) {
        // A prompt without its screen could not be answered: the win popup comes as after one passed by.
        LOG_WARN(kTag, "the battle's UI package has no \"%s\"; the win popup opens without the rating prompt",
                 scene);
        pushWinPopup(true);
        return;
    }
    if (auto* prompt = RatePopup1::create(RatePopup1::kFromBattle)) {
        LayerManager::getInstance()->pushLayer(prompt);
    } else {
        LOG_WARN(kTag, "the rating prompt could not be made; the win popup opens");
        pushWinPopup(true);
    }
}

void GameLayer::pushWinPopup(bool allowInterstitial) {
    // One win popup per battle, whatever asks for it (a prompt answered twice, an event from elsewhere).
    if (!_won || _winPopupShown) return;
    _winPopupShown = true;
    logSummary("won");
    if (auto* popup = WinPopup::create(allowInterstitial, getBattleSummary())) {
        LayerManager::getInstance()->pushLayer(popup);
    } else {
        LOG_WARN(kTag, "the win popup could not be made");
    }
}
