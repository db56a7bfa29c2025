// The battle's heads-up display: the background, wallet, arrows and level texts, the pause button,
// the music of the stage, the number labels over the item buttons and the tutorial hints at start.
#include <cstdio>
#include <string>

#include "game/app/BroadcastEvent.h"
#include "game/app/Commons.h"
#include "game/app/GameFonts.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/battle/GameLayer.h"
#include "game/save/SaveManager.h"
#include "game/screens/PausePopup.h"
#include "game/screens/SkipPopup.h"
#include "game/screens/SkipTutorialButton.h"
#include "game/services/Analytics.h"
#include "game/stage/StageManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIText.h"

namespace {

// Fills the battle screen once at setup, then keeps its numbers, hints and pause entry working.
// initUI looks up named screen objects and caches them in fields that the event handlers and
// result code use later, so it has to run before them. It also hands each item button to
// initSkill, which fills in its number through setNumber. showTutorialAtStart reads the fields
// that initUI cached and branches on the tutorial step. Lookups may yield null, so the code checks
// before touching an object.
constexpr const char* kTag = "battle";
// Both the tag given to a new number label and the key by which setNumber finds the old ones.
constexpr const char* kNumberLabelName = "fakeText";
constexpr float kNumberLabelSize = 25.0f;
constexpr const char* kClickSound = "sound/sfx_click.mp3";
constexpr const char* kSkillTransition = "skill";
// Seconds before the skill hint's hand starts tapping, and before the hint goes.
constexpr float kSkillHintDelay = 0.2f;
constexpr float kSkillHintDuration = 2.0f;

// The leading decimal digit of a non-negative number.
int leadingDigit(int n) {
    while (n >= 10) n /= 10;
    return n;
}

// Takes null so that a findUI result can be passed straight in; a screen without that object just
// skips the change.
void setShown(ui::UIObject* object, bool shown) {
    if (object != nullptr) object->setVisible(shown);
}

}  // namespace

void GameLayer::initUI() {
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    if (auto* background = StageManager::_singleton->getGameBackground()) {
        background->setPosition(window.width * 0.5f, window.height * 0.5f);
        addChild(background, -1);
    }
    _pauseButton = findUI("pauseButton");
    if (_pauseButton != nullptr) {
        _pauseButton->onClick([this](ui::UITouchEvent&) {
            SoundUtils::playSound(kClickSound, {});
            pushPausePopup();
        });
    }
    _tutorialBox = findUI("tutorialBox");
    _tutorialText = findUI("tutorialText");
    _hand = findUI("hand");
    setShown(_tutorialBox, false);
    setShown(_tutorialText, false);
    _arrowText = findUI("arrowNumber");
    _goldText = findUI("goldText");
    _gemText = findUI("gemText");
    if (_arrowText != nullptr) _arrowText->setText("0");
    if (_goldText != nullptr) _goldText->setText(std::to_string(Commons::getCurrentGold()));
    if (_gemText != nullptr) _gemText->setText(std::to_string(Commons::getCurrentGem()));
    // The counters change every few frames: every digit drawn now, none in the middle of a fight.
    for (ui::UIObject* counter : {_arrowText, _goldText, _gemText}) {
        auto* text = dynamic_cast<ui::UIText*>(counter);
        if (text != nullptr && text->getLabel() != nullptr) text->getLabel()->prepareGlyphs("0123456789");
    }
    if (auto* label = findUI("levelLabel")) label->setText(LanguageManager::_singleton->getString("level"));
    if (auto* level = findUI("levelText"))
        level->setText(std::to_string(StageManager::_singleton->currentStage + 1));
    setShown(findUI("bossHP"), false);

    static const char* const kButtons[kSupportItemCount] = {
        "skillHeal",      "skillBlock",  "skillAttack",     "skillGuide",
        "skillHolywater", "skillBarier", "skillHolyattack", "skillHawk"};
    for (int i = 0; i < kSupportItemCount; ++i) {
        auto* button = dynamic_cast<ui::UIProgressBar*>(findUI(kButtons[i]));
        if (button == nullptr) LOG_WARN(kTag, "the battle screen has no skill button '%s'", kButtons[i]);
        _skillButtons[static_cast<size_t>(i)] = button;
        initSkill(button, static_cast<SupportItem>(i));
    }
    playBattleMusic();
    BroadcastEvent::getInstance()->addListener(
        "show_pause",
        [this](const std::string&, const engine::Value&) {
            BaseLayer* top = LayerManager::getInstance()->getTopLayer();
            if (top != nullptr && top->getSceneName() == "InGame" && _tutorialStep > 15) pushPausePopup();
        },
        this);
}

// Stages here count from zero. Stage 9 gets the first tune, 10 to 19 the second (digit 1), 25 the
// first (digit 2), and 137 the second again (digit 1).
void GameLayer::playBattleMusic() {
    const int stage = StageManager::_singleton->currentStage;
    // Bands of ten stages alternate between the two tunes; from 100 on the hundreds digit leads.
    const bool second = stage > 9 && leadingDigit(stage) % 2 == 1;
    SoundUtils::playMusic(second ? "sound/bgm_gameplay_2.mp3" : "sound/bgm_gameplay_1.mp3", true);
}

// Puts the number in the field's own text and in a label laid over it. Old labels are removed
// first, so repeated calls leave one label rather than a pile of overlapping numbers.
void GameLayer::setNumber(ui::UIObject* field, int n) {
    if (field == nullptr) return;
    const std::string text = std::to_string(n);
    field->setText(text);
    engine::Node* node = field->getDisplayNode();
    if (node == nullptr) return;
    while (node->getChildByName(kNumberLabelName) != nullptr) node->removeChildByName(kNumberLabelName);
    auto* label = engine::Label::createWithTTF(text, GameFonts::kDisplay, kNumberLabelSize);
    if (label == nullptr) return;
    label->setName(kNumberLabelName);
    // Anchor and position are both the middle, so the number stays centred however many digits it
    // has.
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(field->getWidth() * 0.5f, field->getHeight() * 0.5f);
    node->addChild(label);
}

// Changes the running step and the saved one together, so that a later battle resumes from the
// same step.
void GameLayer::setTutorialStep(int step) {
    _tutorialStep = step;
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, step);
}

// Steps up to 1 start the bow lesson, 2 to 15 get just the skip button in place of pause, 16 shows
// the skill hint, and 17 onward changes nothing. The step is read once, before setTutorialStep
// alters it.
void GameLayer::showTutorialAtStart() {
    const int step = _tutorialStep;
    ui::UIComponent* screen = getUIComponent();
    if (step <= 16) {
        _skipTutorialButton = SkipTutorialButton::create();
        if (_skipTutorialButton != nullptr && screen != nullptr && screen->getDisplayNode() != nullptr) {
            // On the battle's own screen (full size, so the root's place), so it leaves with the battle.
            screen->getDisplayNode()->addChild(_skipTutorialButton);
            _skipTutorialButton->setVisible(true);
        } else {
            // Forget a button that was not attached, so that later code does not show or hide
            // something outside the screen.
            _skipTutorialButton = nullptr;
        }
        setShown(_pauseButton, false);
    }
    if (step <= 1) {
        Analytics::Event::beginTutorial();
        setShown(_tutorialBox, true);
        setShown(_hand, true);
        if (_tutorialText != nullptr) {
            _tutorialText->setText(LanguageManager::_singleton->getString("holdTutorial"));
            _tutorialText->setVisible(true);
        }
        if (screen != nullptr) {
            if (auto* hint = screen->getTransition("t1")) hint->play(ui::Transition::kForever, 0.0f);
        }
        // Steps 0 and 1 both end up as 1, so the lesson opens again in the next battle until a
        // later step is saved.
        setTutorialStep(1);
    } else if (step == 16) {
        Analytics::Event::completeTutorial();
        // Step 16 also passed through the block above, which showed the skip button and hid pause;
        // both are turned back here.
        if (_skipTutorialButton != nullptr) _skipTutorialButton->setVisible(false);
        setShown(_pauseButton, true);
        setShown(_tutorialBox, true);
        if (_tutorialText != nullptr) {
            _tutorialText->setText(LanguageManager::_singleton->getString("useSkillTutorial"));
            _tutorialText->setVisible(true);
        }
        setShown(findUI("tutorialSkill"), true);
        scheduleOnce(
            [this](float) {
                // The screen and transition are looked up again when the timer fires, so nothing
                // fetched now has to stay valid until then.
                ui::UIComponent* ui = getUIComponent();
                if (auto* tap = ui != nullptr ? ui->getTransition(kSkillTransition) : nullptr) {
                    tap->play(ui::Transition::kForever, 0.0f);
                }
            },
            kSkillHintDelay, "delayTutorial");
        // Both timers start now, so the hand taps for about 1.8 seconds: from 0.2 to 2.0.
        scheduleOnce(
            [this](float) {
                ui::UIComponent* ui = getUIComponent();
                if (auto* tap = ui != nullptr ? ui->getTransition(kSkillTransition) : nullptr) {
                    tap->setAutoPlay(false);
                    tap->stop();
                }
                setShown(_tutorialBox, false);
                if (_tutorialText != nullptr) {
                    _tutorialText->setText(LanguageManager::_singleton->getString("useSkillTutorial"));
                    _tutorialText->setVisible(false);
                }
                setShown(findUI("tutorialSkill"), false);
                setShown(findUI("skillHand"), false);
            },
            kSkillHintDuration, "tutorial-tip");
        // Saved at once rather than when the hint ends, so leaving the battle early does not bring
        // the hint back.
        setTutorialStep(17);
    }
}

// Shared by the pause button and the "show_pause" listener. The summary is taken at the moment of
// the push. If an out-of-arrows loss is called off, _gameOver is cleared and pausing works again.
void GameLayer::pushPausePopup() {
    // A won or lost battle has its result coming: nothing left to pause.
    if (_won || _gameOver) return;
    if (auto* popup = PausePopup::create(getBattleSummary())) {
        LayerManager::getInstance()->pushLayer(popup);
    } else {
        LOG_WARN(kTag, "the pause popup could not be made");
    }
}

void GameLayer::hideResultPanels() {
    // The level's plaque goes with its texts: the result popup's banner crest stands where it was,
    // and the popup shows the level on its own board.
    for (const char* name : {"goldPannel", "diamonPannel", "levelLabel", "levelText", "levelPlate"})
        setShown(findUI(name), false);
}
