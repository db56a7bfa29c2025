/*
 * Runs the skill tree screen: one component per skill, a shared description and level-up block for
 * the selected skill, and the tutorial's steps through them. init finds the widgets, copies levels
 * and points into members, and lets SettingSkill mark each node before selectAtOpening makes the
 * first choice. Taps and the tutorial's select event then both pass through onSkillClick, which
 * redraws the selection box, the button and the description. The screen works on its copies in
 * `_levels` and `_points`; the points are saved on the way out, and `_leaving` then turns further
 * input away.
 */
#include "game/screens/SkillPopup.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "game/app/Event.h"
#include "game/app/EventManager.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/meta/SkillManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/ShopWidgets.h"
#include "game/services/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIRichText.h"

namespace {

constexpr const char* kTag = "SKILL";
constexpr const char* kScene = "SkillScene";
constexpr const char* kClickSound = "sound/sfx_click.mp3";
constexpr const char* kSelectionBox = "selected_box";
constexpr const char* kGlow = "button_skill";
constexpr const char* kLoop = "animation";
constexpr const char* kLeaveKey = "remove";

// Indexed by the integer value of SkillTreeType, as is kDescriptionKeys, so both must follow the
// order of the enum. A list that is too short still compiles and leaves null pointers at its end.
constexpr const char* kNodeNames[kSkillTreeTypeCount] = {
    "skillExp", "skillGold", "skillAmmo", "skillAtk",   "skillCRR",
    "skillCRD", "skillHP",   "skillDef",  "skillBlock", "skillPenetrate",
};
constexpr const char* kDescriptionKeys[kSkillTreeTypeCount] = {
    "skill_exp",       "skill_gold", "skill_arrow", "skill_atk",   "skill_crit",
    "skill_crit_dame", "skill_hp",   "skill_def",   "skill_block", "skill_penetrate",
};
// init attaches and the destructor detaches from this one list, so the two stay matched. An event
// added here also needs a case in handleEvent.
constexpr EventId kEvents[] = {EventId::TUTORIAL_CLOSED, EventId::TUTORIAL_SELECT_SKILL,
                               EventId::TUTORIAL_UPGRADE_SKILL};

// The description's box inside "skillText2" (points) and the gap under it to the level-up block.
constexpr float kTextWidth = 306.0f;
constexpr float kTextHeight = 50.0f;
constexpr float kLevelUpGap = 75.0f;
constexpr float kTextSize = 26.0f;
constexpr const char* kTextFont = "Baloo Bhai";
constexpr engine::Color4B kTextBrown{90, 58, 30, 255};

std::string language(const std::string& key) {
    return LanguageManager::_singleton->getString(key);
}

std::string levelText(int level) {
    char text[16];
    // Padded to two characters: 7 becomes " 7" and 12 stays "12", so one- and two-digit levels
    // take the same number of characters.
    std::snprintf(text, sizeof text, "%2d", level);
    return text;
}

ui::Controller* stateOf(ui::UIComponent* node) {
    return node ? node->getController("state") : nullptr;
}

void setPage(ui::UIComponent* node, const char* page) {
    // A node without a "state" controller simply keeps its look; it can still be tapped and
    // selected.
    if (ui::Controller* state = stateOf(node)) state->setSelectedPage(page);
}

ui::UIObject* partOf(ui::UIComponent* node, const char* name) {
    return node ? node->getChild(name) : nullptr;
}

// A looping skeleton of the menu's, or null (said once per skeleton) when it is not in the game.
skeleton::SkeletonNode* loopingSkeleton(const char* name) {
    skeleton::SkeletonNode* made = Singleton<SpineManager>::_singleton->newAnim(name, 1.0f);
    if (!made) {
        // Every selection asks for a new box: one line is enough.
        static std::set<std::string> told;
        if (told.insert(name).second)
            LOG_WARN(kTag, "no skeleton \"%s\"; the skill tree goes without it", name);
        return nullptr;
    }
    // A skeleton that lacks the loop is still returned; null is kept for one that could not be
    // made.
    if (!made->setAnimation(0, kLoop, true))
        LOG_WARN(kTag, "the skeleton \"%s\" does not play \"%s\"", name, kLoop);
    return made;
}

}  // namespace

const char* SkillPopup::nodeName(SkillTreeType skill) {
    const int index = static_cast<int>(skill);
    // An out-of-range value gives an empty string and not a read past the table.
    return index >= 0 && index < kSkillTreeTypeCount ? kNodeNames[index] : "";
}

std::string SkillPopup::describe(const std::string& text, float value) {
    std::string shown = text;
    // The value goes in by replacement, never through a format of the language text, so a stray
    // percent sign in a translation is shown as it is.
    const size_t at = shown.find("x_value");
    if (at != std::string::npos) {
        char number[32];
        std::snprintf(number, sizeof number, "%.1f", static_cast<double>(value));
        // Both placeholders are 7 characters long, and only the first of each is replaced:
        // "+x_value percent" with 2.5 becomes "+2.5 %".
        shown.replace(at, 7, number);
    }
    const size_t percent = shown.find("percent");
    if (percent != std::string::npos) shown.replace(percent, 7, "%");
    return shown;
}

SkillPopup* SkillPopup::create() {
    return engine::createInitialised(new SkillPopup(), [](SkillPopup& popup) { return popup.init(); });
}

SkillPopup::~SkillPopup() {
    // Done before the object goes, so that no later event is delivered to a destroyed popup.
    for (EventId id : kEvents) detachEvent(id, *this);
    // Gives back the reference taken in init or placeSelectionBox. `_glow` is not released here
    // because the popup took no reference to it; it belongs to the button's node.
    if (_selectionBox) _selectionBox->release();
}

bool SkillPopup::init() {
    if (!BaseLayer::init()) return false;
    _view = getUIComponent();
    if (!_view) LOG_WARN(kTag, "the UI component \"%s\" is missing; the skill tree shows nothing", kScene);
    findChildren();

    _levels = SkillManager::getInstance()->getSkillLevels();
    // Makes the list exactly one entry per skill. Skills the manager did not report are filled
    // with -1, which the rest of the screen treats as locked; 0 is an open skill at its first
    // level.
    _levels.resize(kSkillTreeTypeCount, -1);
    _points = SaveManager::_singleton->getInt(SaveKey::SKILL_POINTS, 0);
    ShopWidgets::setText(_skillPoint, std::to_string(_points));

    _selectionBox = loopingSkeleton(kSelectionBox);
    // Remembered so that placeSelectionBox does not ask again for a skeleton that is known to be
    // absent.
    _selectionBoxMissing = !_selectionBox;
    // The box has no parent yet, so the popup holds its own reference until placeSelectionBox or
    // the destructor gives it back.
    if (_selectionBox) _selectionBox->retain();
    if (_lvlupButton) {
        ShopWidgets::muteToolkitSound(_lvlupButton);
        _glow = loopingSkeleton(kGlow);
        if (_glow) {
            _glow->setPosition(_lvlupButton->getWidth() / 2.0f, _lvlupButton->getHeight() / 2.0f);
            _lvlupButton->getDisplayNode()->addChild(_glow);
        }
    }
    if (_exitButton) {
        ShopWidgets::muteToolkitSound(_exitButton);
        _exitButton->onClick([this](ui::UITouchEvent&) { onExitClick(); });
    }
    ShopWidgets::setText(_spTitle, language("skill_point"));

    // Must run before selectAtOpening: it sets each node to "lock" or "unlock" and would wipe out
    // the "selected" page. It also needs `_levels` to be filled already.
    SettingSkill();
    selectAtOpening();
    scheduleUpdate();
    // Attached last, when the nodes, the levels and the opening state that handleEvent works on
    // are in place.
    for (EventId id : kEvents) attachEvent(id, *this);
    return true;
}

void SkillPopup::findChildren() {
    for (int i = 0; i < kSkillTreeTypeCount; ++i) {
        ui::UIObject* found = ShopWidgets::find(_view, kNodeNames[i], kScene);
        _nodes[i] = found ? found->as<ui::UIComponent>() : nullptr;
        // An object of the wrong kind is logged and then handled like a missing one: its entry is
        // null and the code below passes over it.
        if (found && !_nodes[i]) LOG_WARN(kTag, "\"%s\" of \"%s\" is not a component", kNodeNames[i], kScene);
        if (_nodes[i]) ShopWidgets::muteToolkitSound(_nodes[i]);
    }
    _lvlupButton = ShopWidgets::find(_view, "lvlupButton", kScene);
    _exitButton = ShopWidgets::find(_view, "exitButton", kScene);
    _buttonLabel = ShopWidgets::find(_view, "buttonLabel", kScene);
    _buttonLevel = ShopWidgets::find(_view, "buttonLevel", kScene);
    _skillPoint = ShopWidgets::find(_view, "skillPoint", kScene);
    _skillText = ShopWidgets::find(_view, "skillText2", kScene);
    _spTitle = ShopWidgets::find(_view, "spTitle", kScene);
}

int SkillPopup::levelOf(SkillTreeType skill) const {
    // The unsigned cast turns a negative value into a huge index, so the single comparison below
    // guards both ends. Out of range reads as -1, the same as locked.
    const auto index = static_cast<size_t>(skill);
    return index < _levels.size() ? _levels[index] : -1;
}

int SkillPopup::topLevelOf(SkillTreeType skill) {
    return std::min(kTopLevel, SkillManager::getInstance()->getTopLevelOfSkill(skill));
}

void SkillPopup::SettingSkill() {
    for (int i = 0; i < kSkillTreeTypeCount; ++i) {
        ui::UIComponent* skillNode = _nodes[i];
        if (!skillNode) continue;
        const auto skill = static_cast<SkillTreeType>(i);
        const int level = levelOf(skill);
        if (level < 0) {
            setPage(skillNode, "lock");
            // Clears the handler, so a locked node cannot be selected by a tap.
            skillNode->onClick(nullptr);
            continue;
        }
        setPage(skillNode, "unlock");
        ShopWidgets::setText(partOf(skillNode, "level"), levelText(level));
        // The skill and its node are captured by value because both are locals of this loop pass
        // and are gone when the tap comes.
        skillNode->onClick(
            [this, skill, skillNode](ui::UITouchEvent&) { onSkillClick(skill, skillNode, true); });
    }
    refreshTouchable();
}

void SkillPopup::selectAtOpening() {
    const int step = SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0);
    ui::UIComponent* attack = node(SkillTreeType::BONUS_ATK);
    // Once the menu tutorial is over, attack is simply selected, without a click sound because the
    // player pressed nothing.
    if (step > kLastMenuTutorialStep) {
        onSkillClick(SkillTreeType::BONUS_ATK, attack, false);
        return;
    }
    if (levelOf(SkillTreeType::BONUS_ATK) != 0 || step >= kFirstStepAfterSkills) {
        // Past the tutorial's skill steps (a run cut short between the level-up press and its
        // application comes back here at step 11 with attack at 0), nothing is left to guide.
        onSkillClick(SkillTreeType::BONUS_ATK, attack, false);
        return;
    }
    // Here the tutorial still has to lead the player to attack. The box is placed but hidden and
    // no skill is selected, so setLevelUpButton has not written the button's caption; it is set
    // here instead.
    placeSelectionBox(attack, false);
    ShopWidgets::setText(_buttonLabel, language("level_up"));
    setStepSelect();
}

void SkillPopup::onSkillClick(SkillTreeType skill, ui::UIObject* skillNode, bool withSound) {
    if (_leaving) return;
    if (withSound) SoundUtils::playSound(kClickSound);
    Analytics::Event::clickButton("skill_skillClick");
    auto* component = skillNode ? skillNode->as<ui::UIComponent>() : nullptr;
    // The old node is reset before the new one is marked. In the opposite order, tapping the
    // selected skill again would leave it on "unlock".
    if (_selectedState) _selectedState->setSelectedPage("unlock");
    setPage(component, "selected");
    placeSelectionBox(component, true);
    setLevelUpButton(skill);
    // Records the choice by index; the description and the button were looked up from the same
    // skill, so all three agree after each selection.
    _selected = static_cast<int>(skill);
    setSkillInfo(skill);
    // Kept so that the next selection can put this node back. It is null when the node or its
    // controller is missing, and the reset is then skipped.
    _selectedState = stateOf(component);
    if (SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0) < kFirstStepAfterSkills) setStepUpgade();
}

void SkillPopup::placeSelectionBox(ui::UIObject* skillNode, bool visible) {
    if (_selectionBox) {
        _selectionBox->removeFromParent();
        // Released only after the removal: the popup's reference keeps the box valid while its
        // parent lets go of it.
        _selectionBox->release();
        _selectionBox = nullptr;
    }
    auto* component = skillNode ? skillNode->as<ui::UIComponent>() : nullptr;
    ui::UIObject* anim = partOf(component, "anim");
    // Without an "anim" child no box is shown at all, since the previous one has already been
    // taken away.
    if (!anim) return;
    // A box missing from the game is asked for once per opening, not on every selection.
    if (_selectionBoxMissing) return;
    _selectionBox = loopingSkeleton(kSelectionBox);
    if (!_selectionBox) {
        _selectionBoxMissing = true;
        return;
    }
    // One reference for the popup besides the parent's, so the pointer stays valid until the next
    // call removes and releases the box.
    _selectionBox->retain();
    _selectionBox->setPosition(anim->getWidth() / 2.0f, anim->getHeight() / 2.0f);
    _selectionBox->setVisible(visible);
    anim->getDisplayNode()->addChild(_selectionBox);
}

void SkillPopup::setLevelUpButton(SkillTreeType skill) {
    // Cleared first because the early returns below install no handler; otherwise a press could
    // still level up the skill selected before.
    if (_lvlupButton) _lvlupButton->onClick(nullptr);
    const int level = levelOf(skill);
    // Tested before the points, so a finished skill reads "max" even when the player has none
    // left. A locked skill, at -1, normally falls through to the next test.
    if (level >= topLevelOf(skill)) {
        disableLevelUp("max");
        return;
    }
    ShopWidgets::setText(_buttonLabel, language("level_up"));
    // A locked skill is opened by its branch, never bought.
    if (_points < 1 || level < 0) {
        // Null keeps the "level_up" caption just written: the button is grayed but still says what
        // it is for.
        disableLevelUp(nullptr);
        return;
    }
    _levelUpEnabled = true;
    if (_lvlupButton) {
        _lvlupButton->setGrayed(false);
        // A lambda cannot capture a member by value, so the pointer goes through a local.
        ui::UIObject* button = _lvlupButton;
        _lvlupButton->onClick([this, skill, button](ui::UITouchEvent&) { onLvlUpClick(skill, button); });
    }
    showGlow(true);
    refreshTouchable();
}

void SkillPopup::disableLevelUp(const char* captionKey) {
    _levelUpEnabled = false;
    showGlow(false);
    if (_lvlupButton) _lvlupButton->setGrayed(true);
    if (captionKey) ShopWidgets::setText(_buttonLabel, language(captionKey));
    refreshTouchable();
}

void SkillPopup::showGlow(bool visible) {
    if (_glow) _glow->setVisible(visible);
}

void SkillPopup::setSkillInfo(SkillTreeType skill) {
    const int index = static_cast<int>(skill);
    // Guards the table lookup below; an unknown skill leaves the previous description standing.
    if (index < 0 || index >= kSkillTreeTypeCount) return;
    const std::string text = describe(language(kDescriptionKeys[index]),
                                      SkillManager::getInstance()->getCurrentValueOfSkill(skill));
    auto* holder = _skillText ? _skillText->as<ui::UIComponent>() : nullptr;
    if (!holder) {
        if (_skillText) LOG_WARN(kTag, "\"skillText2\" of \"%s\" is not a component; no description", kScene);
        return;
    }
    // Takes out the description of the skill selected before; without this the texts would pile up
    // on each other.
    holder->removeChildren();
    ui::UIRichText* rich = ui::UIRichText::create();
    ui::TextStyle style;
    style.font = kTextFont;
    style.fontSize = kTextSize;
    style.color = kTextBrown;
    rich->setStyle(style);
    rich->setSize(kTextWidth, kTextHeight);
    rich->setPivot(0.5f, 0.5f, true);
    // The pivot serves as the anchor, so this is the centre of the box: (153, 25) for a box of 306
    // by 50, which then starts at the holder's corner.
    rich->setPosition(kTextWidth / 2.0f, kTextHeight / 2.0f);
    rich->setTouchable(false);
    rich->setText(text);
    holder->addChild(rich);
    // A description longer than its box pushes the button down rather than running under it.
    placeLevelUpBlock(holder->getY() + std::max(kTextHeight, rich->getTextHeight()) + kLevelUpGap);
}

// Moves the block to an absolute y. With the holder at 400, setSkillInfo passes 525 while the text
// fits its 50 points, and 555 for a text 80 high.
void SkillPopup::placeLevelUpBlock(float y) {
    if (!_buttonLevel) return;
    // Taken before the block moves. Shifting the members by this difference keeps their places
    // relative to each other, and a repeated call with the same y shifts them by 0.
    const float dy = y - _buttonLevel->getY();
    _buttonLevel->setPosition(_buttonLevel->getX(), y);
    // A group has no look of its own: its members move with it.
    ui::UIComponent* parent = _buttonLevel->getParent();
    // A component carries its own children along, so moving the members as well would be needed
    // only for a group.
    if (!parent || _buttonLevel->as<ui::UIComponent>()) return;
    for (ui::UIObject* member : parent->getChildrenInGroup(_buttonLevel->getName()))
        member->setPosition(member->getX(), member->getY() + dy);
}

void SkillPopup::savePoints() {
    SaveManager::_singleton->setInt(SaveKey::SKILL_POINTS, _points);
}

void SkillPopup::onExitClick() {
    if (_leaving) return;
    SoundUtils::playSound(kClickSound);
    // Saved before leave, because the popup and its copy of the points go away with the pop.
    savePoints();
    Analytics::Event::clickButton("skill_exitButton");
    leave();
}

bool SkillPopup::onBackPressed() {
    if (_leaving) return true;
    // During the menu tutorial the key is consumed without effect, so it cannot break off the
    // guided steps. Afterwards it leaves as the exit button does, but without the sound or the
    // analytics event.
    if (SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0) > kLastMenuTutorialStep) {
        savePoints();
        leave();
    }
    return true;
}

void SkillPopup::leave() {
    // Set at once although the pop waits a frame: selections, exit taps and back presses arriving
    // in between are dropped.
    _leaving = true;
    // Next frame: popping the screen inside one of its own button's handlers would free the handler
    // while it runs.
    scheduleOnce(
        [this](float) {
            // Sent while the popup still exists and after its callers have saved the points, so a
            // listener that reads the save finds the new number.
            sendEvent(EventId::WALLET_REFRESH, nullptr);
            LayerManager* layers = LayerManager::getInstance();
            // If another layer has come on top in the meantime nothing is popped, since popLayer
            // would take that one.
            if (layers->getTopLayer() == this) layers->popLayer();
        },
        0.0f, kLeaveKey);
}

void SkillPopup::handleEvent(kel::Event* event) {
    switch (event->getId()) {
        case EventId::TUTORIAL_SELECT_SKILL:
            // Takes the same path as a tap on the attack node, sound included, so the tutorial and
            // the player get the same result.
            onSkillClick(SkillTreeType::BONUS_ATK, node(SkillTreeType::BONUS_ATK), true);
            break;
        case EventId::TUTORIAL_UPGRADE_SKILL:
            // Calls the level-up handler directly with the button that setLevelUpButton would
            // pass, so this step does not depend on a handler being installed on it.
            onLvlUpClick(SkillTreeType::BONUS_ATK, _lvlupButton);
            break;
        case EventId::TUTORIAL_CLOSED:
            setStepAfterUpgrade();
            break;
        default:
            break;
    }
}
