// Aiming: the drag over the touch area that draws the bow, its dotted guide line, the release that
// shoots, the first tutorial steps (hold, release) and the out-of-arrows offer on a release.
#include <cmath>

#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/battle/Character.h"
#include "game/battle/GameLayer.h"
#include "game/battle/aim/GuideLine.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerController.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/battle/player/PlayerState.h"
#include "game/screens/DieOutPopup.h"
#include "platform/engine/Log.h"
#include "platform/engine/StableMath.h"
#include "platform/ui/UIObject.h"
#include "platform/ui/UITouchEvent.h"

namespace {

constexpr const char* kTag = "battle";
// A pull shorter than this (points) shows no guide line.
constexpr float kMinimumPull = 10.0f;
// A pull whose angle (radians) lies in this sector points down: no guide line.
constexpr float kNoLineFrom = -2.45f;
constexpr float kNoLineTo = -0.7f;
// The aim the first tutorial step asks for: a pull angle strictly inside this range (radians),
// longer than this (points).
constexpr float kTutorialAngleFrom = 0.18f;
constexpr float kTutorialAngleTo = 0.3f;
constexpr float kTutorialPull = 110.0f;

}  // namespace

void GameLayer::initTouchListener() {
    ui::UIObject* area = findUI("touchArea");
    if (area == nullptr) {
        LOG_WARN(kTag, "the battle screen has no 'touchArea': the bow cannot be drawn");
        return;
    }
    // Kept, so the destructor can take these handlers back whenever the screen goes.
    area->retain();
    if (_touchArea != nullptr) _touchArea->release();
    _touchArea = area;
    area->onTouchBegin([this](ui::UITouchEvent& event) { onTouchBegin(&event); });
    area->onTouchMove([this](ui::UITouchEvent& event) { onTouchMove(&event); });
    area->onTouchEnd([this](ui::UITouchEvent& event) { onTouchEnd(&event); });
}

engine::Vec2 GameLayer::getShotVec(const engine::Vec2& start, const engine::Vec2& current) {
    return start - current;
}

void GameLayer::onTouchBegin(ui::UITouchEvent* event) {
    if (event == nullptr || _trackedTouchId != -1 || _gameOver) return;
    if (_tutorialBox != nullptr) _tutorialBox->setVisible(false);
    if (_tutorialText != nullptr) _tutorialText->setVisible(false);
    _trackedTouchId = event->getTouchId();
    event->captureTouch();
    _dragStart = event->getEnginePosition();
}

void GameLayer::onTouchMove(ui::UITouchEvent* event) {
    if (event == nullptr || _player == nullptr || _playerState == nullptr || _playerState->isDead()) return;
    if (_tutorialStep == 2 || _trackedTouchId == -1 || event->getTouchId() != _trackedTouchId) return;
    const engine::Vec2 pull = getShotVec(_dragStart, event->getEnginePosition());
    const float length = pull.length();
    _player->clearDraw();
    if (_playerConfig != nullptr && _playerConfig->isFrozen()) return;
    // The controller first, so the dots show the shot this very position would fire.
    if (_playerController != nullptr) _playerController->playerDrag(pull);
    if (length < kMinimumPull) return;
    const float angle = engine::stableAtan2(pull.y, pull.x);
    if (_tutorialStep == 1 && angle > kTutorialAngleFrom && angle < kTutorialAngleTo &&
        length > kTutorialPull) {
        if (_hand != nullptr) _hand->setVisible(false);
        if (_tutorialBox != nullptr) _tutorialBox->setVisible(true);
        if (_tutorialText != nullptr) {
            _tutorialText->setVisible(true);
            _tutorialText->setText(LanguageManager::_singleton->getString("releaseTutorial"));
        }
        setTutorialStep(2);
    }
    if (angle > kNoLineTo || angle < kNoLineFrom) drawGuideLine();
}

void GameLayer::onTouchEnd(ui::UITouchEvent* event) {
    if (event == nullptr || _trackedTouchId == -1 || event->getTouchId() != _trackedTouchId) return;
    // A finger the system took away shoots nothing, and neither does a dead player; either way
    // the drag is over, or every later drag would be ignored.
    if (event->isCancelled() || _player == nullptr || _playerState == nullptr || _playerState->isDead()) {
        abandonDrag();
        return;
    }
    _trackedTouchId = -1;
    _dragStart = engine::Vec2();
    if (_playerController == nullptr) return;
    if (_arrowCount >= 1) {
        const bool aimed = _player->isShowingGuideLine();
        if (aimed && _tutorialStep == 2) {
            setTutorialStep(3);
            for (ui::UIObject* hint : {_tutorialBox, _tutorialText, _hand}) {
                if (hint != nullptr) hint->setVisible(false);
            }
            _playerController->playerAttack();
        } else if (aimed && _tutorialStep > 2) {
            _playerController->playerAttack();
        } else if (aimed) {
            setTutorialStep(1);
            _playerController->stopDrag();
        } else {
            _playerController->stopDrag();
        }
        _player->clearDraw();
        // A release the hold step refused: the hint the touch put away comes back, or the newcomer
        // would be left with nothing to tell them what to do.
        if (_tutorialStep == 1) showHoldHint();
        return;
    }
    // No arrow to shoot: the bow comes down, and while enemies stand arrows are offered.
    _playerController->stopDrag();
    _player->clearDraw();
    if (!_aliveEnemies.empty()) {
        if (auto* offer = DieOutPopup::create(DieOutType::OUT)) {
            LayerManager::getInstance()->pushLayer(offer);
        } else {
            LOG_WARN(kTag, "the out-of-arrows offer could not be made");
        }
    }
}

void GameLayer::drawGuideLine() {
    if (_player == nullptr || _playerPhysics == nullptr) return;
    GuideLine::draw(*_player, *_playerPhysics,
                    _guideLineBoost ? GuideLine::kBoostedLength : GuideLine::kLength);
}

void GameLayer::abandonDrag() {
    if (_trackedTouchId == -1) return;
    _trackedTouchId = -1;
    _dragStart = engine::Vec2();
    if (_player != nullptr) _player->clearDraw();
    if (_playerController != nullptr) _playerController->stopDrag();
    // At the release step moves are held, so the dots just cleared could never come back: the
    // tutorial asks for the hold again.
    if (_tutorialStep == 2) {
        setTutorialStep(1);
        showHoldHint();
    }
}

void GameLayer::showHoldHint() {
    for (ui::UIObject* hint : {_tutorialBox, _tutorialText, _hand}) {
        if (hint != nullptr) hint->setVisible(true);
    }
    if (_tutorialText != nullptr)
        _tutorialText->setText(LanguageManager::_singleton->getString("holdTutorial"));
}
