// The skill screen's part of the first-run tutorial: the guide screens that point at the attack
// skill and then at the level-up, what may be touched meanwhile, and the step that follows.
#include <algorithm>

#include "game/app/LayerManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/SkillPopup.h"
#include "game/screens/TutorialScene.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIComponent.h"

namespace {

constexpr const char* kTutorialKey = "delayTutorial";
// The guide screens of the skill tree: select the attack skill, then press the level-up.
constexpr int kGuideSelectSkill = 7;
constexpr int kGuideLevelUp = 8;

void setTouchable(ui::UIObject* object, bool touchable) {
    if (object) object->setTouchable(touchable);
}

}  // namespace

void SkillPopup::setStepSelect() {
    _tutorialMode = TutorialMode::SELECT;
    refreshTouchable();
    pushGuide(kGuideSelectSkill);
}

void SkillPopup::setStepUpgade() {
    _tutorialMode = TutorialMode::UPGRADE;
    refreshTouchable();
    pushGuide(kGuideLevelUp);
}

void SkillPopup::setStepAfterUpgrade() {
    _tutorialMode = TutorialMode::NONE;
    unschedule(kTutorialKey);
    refreshTouchable();
    SaveManager* save = SaveManager::_singleton;
    const int step = save->getInt(SaveKey::TUTORIAL_STEP, 0);
    // A skipped tutorial is already finished: leaving its guide screens does not count as a step.
    save->setInt(SaveKey::TUTORIAL_STEP, std::min(step + 1, std::max(step, kTutorialFinished)));
}

void SkillPopup::refreshTouchable() {
    const bool free = _tutorialMode == TutorialMode::NONE;
    for (int i = 0; i < kSkillTreeTypeCount; ++i) {
        const auto skill = static_cast<SkillTreeType>(i);
        const bool pointedAt = _tutorialMode == TutorialMode::SELECT && skill == SkillTreeType::BONUS_ATK;
        const bool open = levelOf(skill) >= 0 && getRevealedSkill() != i;
        setTouchable(_nodes[i], open && (free || pointedAt));
    }
    setTouchable(_lvlupButton, _levelUpEnabled && _tutorialMode != TutorialMode::SELECT);
    setTouchable(_exitButton, free);
}

void SkillPopup::pushGuide(int kind) {
    // One guide at a time: a step the player took before its guide came replaces the guide.
    unschedule(kTutorialKey);
    scheduleOnce(
        [this, kind](float) {
            if (_leaving) return;
            if (TutorialScene* guide = TutorialScene::create(kind)) {
                LayerManager::getInstance()->pushLayer(guide, true);
            } else {
                LOG_WARN("SKILL", "the guide screen %d could not be made; the tutorial goes on without it",
                         kind);
            }
        },
        kTutorialDelay, kTutorialKey);
}
