// What the battle hears on the typed event bus: deaths (the player's, and the enemies' that end a
// wave), arrows, gold, gems, experience, revives, the tutorial's skip and the win popup's cues.
#include "game/app/Commons.h"
#include "game/app/Event.h"
#include "game/app/EventManager.h"
#include "game/app/LayerManager.h"
#include "game/battle/Character.h"
#include "game/battle/GameLayer.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerState.h"
#include "game/screens/DieOutPopup.h"
#include "game/services/Analytics.h"
#include "platform/engine/Button.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/UIObject.h"

#include <algorithm>

namespace {

constexpr const char* kTag = "battle";
constexpr float kDeathOfferDelay = 3.0f;  // seconds from a death to the revive offer
// Below these the player cannot buy arrows (the offer sells them for 50 gold or 1 gem).
constexpr int kArrowGoldPrice = 50;
constexpr int kArrowGemPrice = 1;

// The amount an event carries; a send without one (the shop posts gold and gems so) gains nothing.
int amountOf(const kel::Event& event) {
    const auto* amount = static_cast<const int*>(event.getData());
    return amount != nullptr ? *amount : 0;
}

}  // namespace

void GameLayer::handleEvent(kel::Event* event) {
    if (event == nullptr || _unbuilt) return;  // an unbuilt battle has nothing to answer with
    switch (event->getId()) {
        case EventId::ACTOR_DIED: {
            auto* node = static_cast<engine::Node*>(event->getData());
            if (node == nullptr) return;
            if (node == _player) {
                onPlayerDied();
                return;
            }
            auto it = std::find(_aliveEnemies.begin(), _aliveEnemies.end(), node);
            if (it == _aliveEnemies.end()) return;  // a minion, or an enemy of no wave
            _aliveEnemies.erase(it);
            if (_aliveEnemies.empty()) initWave(++_waveIndex);
            return;
        }
        case EventId::ARROWS_CHANGED: {
            if (_playerConfig == nullptr) return;
            const auto* change = static_cast<const int*>(event->getData());
            if (change == nullptr) {
                _arrowCount = _playerConfig->getArrowCount();
                if (_arrowCount == 0) {
                    if (_playerState != nullptr) _playerState->setIdleAnimationIdle(true);
                    if (Commons::getCurrentGem() < kArrowGemPrice &&
                        Commons::getCurrentGold() < kArrowGoldPrice && !_won && !_losing) {
                        _outOfArrowsLoss = true;
                        loseGame(true);
                    }
                }
            } else {
                _arrowCount =
                    *change == -1 ? _playerConfig->addFullArrow() : _playerConfig->addArrow(*change);
                if (_playerState != nullptr) _playerState->setIdleAnimationIdle(false);
                cancelOutOfArrowsLoss();
            }
            if (_arrowText != nullptr) _arrowText->setText(std::to_string(_arrowCount));
            return;
        }
        case EventId::PLAYER_REVIVE:
            if (_playerConfig == nullptr) return;
            // A revive refills the quiver: the battle's count, its label and the idle follow.
            _playerConfig->playerRevive(100);
            _arrowCount = _playerConfig->getArrowCount();
            if (_arrowText != nullptr) _arrowText->setText(std::to_string(_arrowCount));
            if (_playerState != nullptr) _playerState->setIdleAnimationIdle(false);
            return;
        case EventId::GOLD_GAINED: {
            const int n = amountOf(*event);
            if (n == 0) return;
            _goldEarned += n;
            const int balance = Commons::addGold(n);
            if (_goldText != nullptr) _goldText->setText(std::to_string(balance));
            updateUseGoldSkill();
            cancelOutOfArrowsLoss();
            return;
        }
        case EventId::GEMS_GAINED: {
            const int n = amountOf(*event);
            if (n == 0) return;
            _gemsEarned += n;
            const int balance = Commons::addGem(n);
            if (_gemText != nullptr) _gemText->setText(std::to_string(balance));
            cancelOutOfArrowsLoss();
            return;
        }
        case EventId::EXP_GAINED: {
            const int n = amountOf(*event);
            if (n > 0) _expGained += n;
            return;
        }
        case EventId::DEBUG_NUMBER:
            if (event->getData() != nullptr) LOG_DEBUG(kTag, "%d", amountOf(*event));
            return;
        case EventId::TUTORIAL_SKIPPED:
            if (_skipTutorialButton != nullptr) _skipTutorialButton->setVisible(false);
            for (ui::UIObject* hint : {_tutorialBox, _tutorialText, _hand}) {
                if (hint != nullptr) hint->setVisible(false);
            }
            if (_pauseButton != nullptr) _pauseButton->setVisible(true);
            return;
        case EventId::SHOW_WIN_POPUP:
            pushWinPopup(true);
            return;
        case EventId::SHOW_WIN_POPUP_RATED: {
            // The rating popup goes first, and only it: never the battle, nor a popup opened since.
            LayerManager* layers = LayerManager::getInstance();
            BaseLayer* top = layers->getTopLayer();
            if (top != this && top != nullptr && top->getSceneName() == "RatePopup") layers->popLayer();
            // The player has just come from the store: no interstitial on the way to the reward.
            pushWinPopup(false);
            return;
        }
        default:
            return;
    }
}

void GameLayer::cancelOutOfArrowsLoss() {
    if (!_outOfArrowsLoss || _won || !_losing) return;
    // Only while the player stands: a death since then has its own way to the end.
    if (_playerState == nullptr || _playerState->isDead()) return;
    const bool canPlayOn = _arrowCount > 0 || Commons::getCurrentGem() >= kArrowGemPrice ||
                           Commons::getCurrentGold() >= kArrowGoldPrice;
    if (!canPlayOn) return;
    stopAllActionsByTag(kLoseSequenceTag);
    _outOfArrowsLoss = false;
    _losing = false;
    _gameOver = false;
}

void GameLayer::onPlayerDied() {
    Analytics::Event::playerDied(static_cast<float>(_waveIndex));
    // The finger that held the bow lifts on a dead player: the drag ends here.
    abandonDrag();
    // A won battle stays won, and a battle already being lost needs no offer.
    if (_won || _losing) return;
    if (_reviveTaken) {
        loseGame(true);
        return;
    }
    auto* sequence = engine::Sequence::create(
        engine::DelayTime::create(kDeathOfferDelay), engine::CallFunc::create([this]() {
            // A second-life passive revives sooner: then there is nothing to offer.
            if (_playerState == nullptr || !_playerState->isDead()) return;
            DieOutPopup* offer = DieOutPopup::create(DieOutType::DIE);
            if (offer == nullptr) {
                LOG_WARN(kTag, "the revive offer could not be made: the battle is lost");
                loseGame(false);
                return;
            }
            offer->setDecisionCallback([this](bool revived) {
                if (revived) {
                    _reviveTaken = true;
                    sendEvent(EventId::PLAYER_REVIVE, nullptr);
                } else {
                    scheduleOnce([this](float) { loseGame(false); }, 0.0f, "wait");
                }
            });
            LayerManager::getInstance()->pushLayer(offer);
        }));
    sequence->setTag(kDeathSequenceTag);
    runAction(sequence);
}
