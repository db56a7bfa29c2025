// The skill tree screen: the ten skills as nodes (locked, open or selected, with their levels), the
// selected skill's description with its current value, the unspent skill points, and the level-up
// that spends one point, opens the next skill of its branch with a short reveal and is saved at once;
// and its part of the first-run tutorial. Pushed over the main menu.
#pragma once

#include <string>
#include <vector>

#include "game/app/BaseLayer.h"
#include "game/app/EventHandler.h"
#include "game/meta/SkillTreeType.h"

namespace skeleton {
class SkeletonNode;
}
namespace ui {
class Controller;
class UIComponent;
class UIObject;
}  // namespace ui

class SkillPopup : public BaseLayer, public EventHandler {
public:
    // The highest level the screen offers; a skill whose values end sooner stops at its own top.
    static constexpr int kTopLevel = 20;
    // Seconds before a tutorial guide screen comes over this one.
    static constexpr float kTutorialDelay = 0.1f;
    // Seconds the reveal takes to draw a new skill's cord, then as long again for its icon.
    static constexpr float kRevealPhaseSeconds = 1.0f / 6.0f;
    // The tutorial steps this screen leads: its guide screens come while the step is below this.
    static constexpr int kFirstStepAfterSkills = 11;
    // From this step on the back key leaves the screen.
    static constexpr int kLastMenuTutorialStep = 13;
    // The step of a finished (or skipped) tutorial.
    static constexpr int kTutorialFinished = 17;

    // What the tutorial lets the player touch.
    enum class TutorialMode { NONE, SELECT, UPGRADE };

    static SkillPopup* create();
    ~SkillPopup() override;

    std::string getSceneName() const override { return "SkillScene"; }
    bool isBannerEnabled() const override { return false; }
    // Leaves once the menu's tutorial steps are over; always consumed.
    bool onBackPressed() override;
    void handleEvent(kel::Event* event) override;
    void update(float dt) override;

    // Every node's page, touchability, level text and click, from the screen's copy of the levels.
    void SettingSkill();
    // Selects the skill: its node "selected" with the selection box, the level-up button for it,
    // its description.
    void onSkillClick(SkillTreeType skill, ui::UIObject* node, bool withSound);
    // Levels the skill up on the next frame (once however often it is pressed within the frame).
    void onLvlUpClick(SkillTreeType skill, ui::UIObject* node);
    // Opens a locked skill (level 0) and starts its reveal; false when the skill manager refuses.
    bool UnlockSkill(SkillTreeType skill);
    // Advances the running reveal by `dt` seconds.
    void UnlockEffect(float dt);
    // The skill's description with its current value in "skillText2", the level-up block under it.
    void setSkillInfo(SkillTreeType skill);
    // Points, levels and the level-up button written again after a level-up.
    void RefreshSkill();
    void onExitClick();

    // The tutorial: the attack skill to select, then the level-up to press, then free again (the
    // step goes one on, never past a finished tutorial).
    void setStepSelect();
    void setStepUpgade();
    void setStepAfterUpgrade();

    // The unspent skill points as the screen holds them.
    int getSkillPoints() const { return _points; }
    // The selected skill, or -1 before the first selection.
    int getSelectedSkill() const { return _selected; }
    // The skill being revealed, or -1.
    int getRevealedSkill() const { return _revealRunning ? _revealSkill : -1; }
    TutorialMode getTutorialMode() const { return _tutorialMode; }
    // The description as shown for a language text and a skill value: the first "x_value" becomes the
    // value with one decimal, then the first "percent" a percent sign; nothing else changes.
    static std::string describe(const std::string& text, float value);
    // The node's name of a skill ("skillAtk").
    static const char* nodeName(SkillTreeType skill);

protected:
    SkillPopup() = default;
    bool init() override;

private:
    // --- Building and selection (SkillPopup.cpp) ----------------------------------------------
    void findChildren();
    // The attack skill selected at opening, or the tutorial's selection step.
    void selectAtOpening();
    // The selection box on the node's "anim" (in place of the previous one), visible or not.
    void placeSelectionBox(ui::UIObject* node, bool visible);
    // The level-up button for the skill: its caption, grey look, glow and click.
    void setLevelUpButton(SkillTreeType skill);
    void disableLevelUp(const char* captionKey);
    void showGlow(bool visible);
    // Moves the level-up block to `y` (points, y down), its members with it.
    void placeLevelUpBlock(float y);
    // Writes the points and saves them.
    void savePoints();
    // Pops this screen on the next frame, once.
    void leave();
    // The skill's node; null for a value outside the ten skills.
    ui::UIComponent* node(SkillTreeType skill) const {
        const int index = static_cast<int>(skill);
        return index >= 0 && index < kSkillTreeTypeCount ? _nodes[index] : nullptr;
    }
    int levelOf(SkillTreeType skill) const;
    // The highest level the skill can reach here.
    static int topLevelOf(SkillTreeType skill);

    // --- Level-up and reveal (SkillPopupLevelUp.cpp) ------------------------------------------
    // The level-up itself: one point for one level, the next skill of the branch opened.
    void levelUp(SkillTreeType skill);
    void startReveal(SkillTreeType skill);
    // Shows the running reveal whole at once and ends it.
    void finishReveal();
    void revealImages(float lineFraction, float iconFraction);

    // --- Tutorial (SkillPopupTutorial.cpp) ----------------------------------------------------
    // Who answers touches: locked and revealing nodes never; while the tutorial runs, only what it
    // points at.
    void refreshTouchable();
    void pushGuide(int kind);

    std::vector<int> _levels;  // the screen's copy, by SkillTreeType
    bool _upgrading = false;   // a level-up is being applied
    bool _leaving = false;
    int _points = 0;
    int _selected = -1;
    bool _levelUpEnabled = false;  // the button's own state, before the tutorial's say
    TutorialMode _tutorialMode = TutorialMode::NONE;

    bool _revealRunning = false;
    int _revealMode = 0;  // 0 none, 1 one cord, 2 three cords
    int _revealSkill = -1;
    float _revealProgress = 0.0f;  // 0..2: the cord, then the icon
    // The node's cords ("line", and "line2", "line3" of pierce) and its icon "skill".
    ui::UIObject* _revealLine = nullptr;
    ui::UIObject* _revealLine2 = nullptr;
    ui::UIObject* _revealLine3 = nullptr;
    ui::UIObject* _revealIcon = nullptr;

    ui::UIComponent* _view = nullptr;
    ui::UIComponent* _nodes[kSkillTreeTypeCount] = {};
    ui::UIObject* _lvlupButton = nullptr;
    ui::UIObject* _exitButton = nullptr;
    ui::UIObject* _buttonLabel = nullptr;
    ui::UIObject* _buttonLevel = nullptr;
    ui::UIObject* _skillPoint = nullptr;
    ui::UIObject* _skillText = nullptr;
    ui::UIObject* _spTitle = nullptr;
    ui::Controller* _selectedState = nullptr;
    skeleton::SkeletonNode* _selectionBox = nullptr;  // retained while it is the screen's box
    bool _selectionBoxMissing = false;
    skeleton::SkeletonNode* _glow = nullptr;  // child of the level-up button's node
};
