// The skill screen's level-up: one point for one level, the next skill of the branch opened with its
// reveal (the cord grows from the top, then the icon), and the screen written again.
#include <algorithm>
#include <cstdio>

#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/meta/SkillManager.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveTransaction.h"
#include "game/screens/PopupFail.h"
#include "game/screens/ShopWidgets.h"
#include "game/screens/SkillPopup.h"
#include "game/services/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIImage.h"

namespace {

constexpr const char* kTag = "SKILL";
constexpr const char* kLevelUpKey = "test_skill";
constexpr const char* kUpgradeSound = "sound/sfx_upgrade_skill.mp3";

bool isRoot(SkillTreeType skill) {
    return skill == SkillTreeType::BONUS_EXP || skill == SkillTreeType::BONUS_ATK ||
           skill == SkillTreeType::BONUS_HP;
}

ui::UIObject* partOf(ui::UIComponent* node, const char* name) {
    return node ? node->getChild(name) : nullptr;
}

// Shows the top `fraction` of a picture; anything that is not a picture shows whole or not at all.
void reveal(ui::UIObject* object, float fraction) {
    if (!object) return;
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    if (auto* image = object->as<ui::UIImage>()) {
        image->setRevealFraction(f);
        image->setVisible(true);
    } else {
        object->setVisible(f > 0.0f);
    }
}

}  // namespace

void SkillPopup::onLvlUpClick(SkillTreeType skill, ui::UIObject*) {
    if (_leaving) return;
    // Taps before the level-up has run add nothing: the first one is applied, once.
    if (!isScheduled(kLevelUpKey)) scheduleOnce([this, skill](float) { levelUp(skill); }, 0.0f, kLevelUpKey);
    if (SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0) < kFirstStepAfterSkills)
        setStepAfterUpgrade();
}

void SkillPopup::levelUp(SkillTreeType skill) {
    if (_upgrading || _leaving) return;
    SkillManager* skills = SkillManager::getInstance();
    const int level = skills->getCurrentLevelOfSkill(skill);
    // Refused with nothing changed: no point to spend, a skill still locked, or one at its top (the
    // tutorial's level-up reaches here whatever the button shows).
    if (_points < 1 || level < 0 || level >= topLevelOf(skill)) {
        LOG_DEBUG(kTag, "level-up of %s refused: %d points, level %d", enum_to_string(skill).c_str(), _points,
                  level);
        return;
    }
    _upgrading = true;
    Analytics::Event::clickButton("skill_lvUPSkill");
    // The point spent, the level it buys and the skills it opens go in together.
    SaveTransaction together;

    // The first level of a skill opens the next one of its branch; block ends its branch and pierce
    // is the last skill.
    const int next = static_cast<int>(skill) + 1;
    if (level == 0 && skill != SkillTreeType::BONUS_BLOCK && next < kSkillTreeTypeCount &&
        skills->getCurrentLevelOfSkill(static_cast<SkillTreeType>(next)) == -1) {
        UnlockSkill(static_cast<SkillTreeType>(next));
    }
    if (!skills->upgradeSkill(skill)) {
        _upgrading = false;
        LayerManager::getInstance()->pushLayer(
            PopupFail::create("not_enough_resource", false, EventId::NO_EVENT));
        return;
    }
    SoundUtils::playSound(kUpgradeSound);
    if (skills->getCurrentLevelOfSkill(skill) >= topLevelOf(skill)) disableLevelUp("max");

    // Pierce opens once the three branches' last skills are all raised.
    if (skills->getCurrentLevelOfSkill(SkillTreeType::BONUS_BLOCK) > 0 &&
        skills->getCurrentLevelOfSkill(SkillTreeType::BONUS_ARROW) > 0 &&
        skills->getCurrentLevelOfSkill(SkillTreeType::BONUS_CRIT_DAMAGE) > 0 &&
        skills->getCurrentLevelOfSkill(SkillTreeType::BONUS_PENETRATE) == -1) {
        UnlockSkill(SkillTreeType::BONUS_PENETRATE);
    }
    _points -= 1;
    savePoints();
    setSkillInfo(skill);
    RefreshSkill();
}

bool SkillPopup::UnlockSkill(SkillTreeType skill) {
    if (!SkillManager::getInstance()->upgradeSkill(skill)) return false;
    const int index = static_cast<int>(skill);
    if (index >= 0 && index < static_cast<int>(_levels.size())) _levels[static_cast<size_t>(index)] = 0;
    ui::UIComponent* skillNode = node(skill);
    if (skillNode) {
        if (ui::Controller* state = skillNode->getController("state")) state->setSelectedPage("unlock");
        skillNode->onClick(
            [this, skill, skillNode](ui::UITouchEvent&) { onSkillClick(skill, skillNode, true); });
    }
    if (!isRoot(skill)) startReveal(skill);
    refreshTouchable();
    return true;
}

void SkillPopup::startReveal(SkillTreeType skill) {
    // One reveal at a time: one still running shows whole at once, so its skill is never left
    // hidden and untouchable.
    if (_revealRunning) finishReveal();
    ui::UIComponent* skillNode = node(skill);
    _revealSkill = static_cast<int>(skill);
    _revealMode = skill == SkillTreeType::BONUS_PENETRATE ? 2 : 1;
    _revealRunning = true;
    _revealProgress = 0.0f;
    _revealLine = partOf(skillNode, "line");
    _revealIcon = partOf(skillNode, "skill");
    _revealLine2 = _revealMode == 2 ? partOf(skillNode, "line2") : nullptr;
    _revealLine3 = _revealMode == 2 ? partOf(skillNode, "line3") : nullptr;
    revealImages(0.0f, 0.0f);
}

void SkillPopup::update(float dt) {
    BaseLayer::update(dt);
    if (_revealMode != 0 && _revealRunning) UnlockEffect(dt);
}

void SkillPopup::UnlockEffect(float dt) {
    if (!_revealRunning) return;
    // By the frame clock: the same pace whatever the frame rate.
    _revealProgress += dt / kRevealPhaseSeconds;
    // Sums of frame times fall a hair short of whole phases.
    constexpr float kSlack = 1e-3f;
    if (_revealProgress >= 2.0f - kSlack) {
        finishReveal();
        return;
    }
    const float line = _revealProgress >= 1.0f - kSlack ? 1.0f : _revealProgress;
    const float icon = _revealProgress >= 1.0f - kSlack ? _revealProgress - 1.0f : 0.0f;
    revealImages(line, icon);
}

void SkillPopup::finishReveal() {
    revealImages(1.0f, 1.0f);
    _revealRunning = false;
    _revealMode = 0;
    _revealProgress = 0.0f;
    _revealSkill = -1;
    _revealLine = _revealLine2 = _revealLine3 = _revealIcon = nullptr;
    refreshTouchable();
}

void SkillPopup::revealImages(float lineFraction, float iconFraction) {
    reveal(_revealLine, lineFraction);
    reveal(_revealLine2, lineFraction);
    reveal(_revealLine3, lineFraction);
    reveal(_revealIcon, iconFraction);
}

void SkillPopup::RefreshSkill() {
    _upgrading = false;
    ShopWidgets::setText(_skillPoint, std::to_string(_points));
    _levels = SkillManager::getInstance()->getSkillLevels();
    _levels.resize(kSkillTreeTypeCount, -1);
    for (int i = 0; i < kSkillTreeTypeCount; ++i) {
        if (_levels[static_cast<size_t>(i)] < 0 || !_nodes[i]) continue;
        char text[16];
        std::snprintf(text, sizeof text, "%2d", _levels[static_cast<size_t>(i)]);
        ShopWidgets::setText(_nodes[i]->getChild("level"), text);
    }
    if (_points < 1) disableLevelUp(nullptr);
}
