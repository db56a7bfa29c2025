// The armory: four tabs of equipment (bow, hat, armor, arrow) listing owned items first and locked
// ones after, the selected item's name, level, stats, first passive and upgrade price, the archer
// wearing it with the totals he would have, equip and upgrade through EquipmentManager, and the
// first-run tutorial's steps here. Reached in place of the menu; its exit leads back to a new menu.
#pragma once

#include <string>
#include <vector>

#include "game/app/BaseLayer.h"
#include "game/app/EventHandler.h"
#include "game/meta/EquipmentType.h"
#include "game/meta/PlayerManager.h"

struct EquipmentPassiveInfo;

namespace skeleton {
class SkeletonNode;
}
namespace ui {
class Controller;
class UIComponent;
class UIList;
class UIObject;
}  // namespace ui

class ArmoryScene : public BaseLayer, public EventHandler {
public:
    // The steps of the first-run tutorial on this screen, each with its guide screen.
    enum class TutorialStep { Select, Upgrade, Equip, Exit };

    // Seconds between a tutorial step and its guide screen.
    static constexpr float kGuideDelay = 0.1f;
    // Seconds after a press of upgrade during which another press is not taken: a double tap pays
    // for one upgrade, not two.
    static constexpr float kUpgradeRepeatSeconds = 0.3f;
    // The tutorial bow the menu gives: the tutorial upgrades and equips it here.
    static constexpr const char* kTutorialBow = "bow_11";
    // Below this tutorial step the screen runs the tutorial.
    static constexpr int kTutorialEndStep = 16;
    // The tutorial step of a finished (or skipped) tutorial.
    static constexpr int kTutorialFinished = 17;

    static ArmoryScene* create();
    ~ArmoryScene() override;

    std::string getSceneName() const override { return "ArmoryScene2"; }
    bool isBannerEnabled() const override { return false; }
    // The back key does nothing here and is not consumed.
    bool onBackPressed() override { return false; }
    void handleEvent(kel::Event* event) override;

    // --- Tabs and list (ArmorySceneList.cpp) ----------------------------------------------------
    void onBowClick();
    void onHatClick();
    void onArrowClick();
    void onClothesClick();
    // Fills the list with the kind's items; nothing when the kind is already shown.
    void onTabSelected(EquipmentType kind);
    // A tap on a list cell: it becomes the selection. Ignored in tutorial mode and on locked cells.
    void onClickItem(ui::UIObject* cell);

    // --- The selected item (ArmorySceneItem.cpp) ------------------------------------------------
    // The details panel, the upgrade panel, the preview and the totals of the selected item.
    void SetInfoItem();
    // Upgrades the selected item once; a refusal shows its reason.
    void onUpGrade();
    // Equips the selected item when it is owned.
    void SaveCurrentItem();
    // Advances the tutorial step and leaves for a new menu (once).
    void onExitClick();

    // --- What the screen shows ------------------------------------------------------------------
    EquipmentType getCurrentTab() const { return _tab; }
    // The item ids of the open tab, in list order.
    const std::vector<std::string>& getShownIds() const { return _shownIds; }
    // How many list cells were made; they are reused by every tab.
    int getCellCount() const { return static_cast<int>(_cells.size()); }
    // The list cell showing `id` on the open tab, or null.
    ui::UIObject* getCellOf(const std::string& id) const;
    const std::string& getSelectedId() const { return _selectedId; }
    // Whether the next upgrade of the selected item opens its next grade.
    bool isNextUpgradeGradeUp() const { return _nextIsGradeUp; }
    bool isTutorialMode() const { return _tutorialMode; }
    // The archer wearing the selection; null when his skeleton did not load.
    skeleton::SkeletonNode* getPreview() const { return _preview; }

    // The language key of an effect's text; empty for an effect the armory does not describe.
    static const char* passiveTextKey(int type);
    // An effect's text: its language text with "x_time" and "x_value" written as whole numbers and
    // "percent" as "%"; empty for an effect without a text.
    static std::string passiveText(const EquipmentPassiveInfo& effect);
    // The catalogue ids in list order: by the number after their last "_", then by id.
    static std::vector<std::string> orderedIds(const std::vector<std::string>& ids);

    // Builds the screen (ArmoryScene::create calls it).
    bool init() override;

protected:
    ArmoryScene() = default;

private:
    // --- Building (ArmoryScene.cpp) -------------------------------------------------------------
    // The child of the view of that name; null when it is missing, said in one log line.
    ui::UIObject* find(const char* name) const;
    void findChildren();
    void bindButtons();
    void bindList();
    void writeWallet();
    // The player's skeleton in "aniCharacter", dressed as saved, playing "idle".
    void buildPreview();
    void buildUpgradeSkeleton();
    void leaveForMenu();
    // Runs `action` on this screen's next frame, once per key.
    void nextFrame(const char* key, void (ArmoryScene::*action)());

    // --- Tabs and list (ArmorySceneList.cpp) ----------------------------------------------------
    void pressTab(EquipmentType kind);
    ui::UIObject* tabButton(EquipmentType kind) const;
    static void setTabPage(ui::UIObject* button, const char* page);
    // Cell `index`, made when the list has fewer; null when the package cannot make one.
    ui::UIObject* cellAt(int index);
    void fillOwnedCell(ui::UIObject* cell, const std::string& id);
    void fillLockedCell(ui::UIObject* cell, const std::string& id);
    // The cell's "rarity" page and its duplicates toward the next grade, from the manager.
    void showCellProgress(ui::UIObject* cell, const std::string& id);
    void select(int index);
    int indexOfCell(const ui::UIObject* cell) const;
    bool isOwned(const std::string& id) const;
    void updateArrows();

    // --- The selected item (ArmorySceneItem.cpp) ------------------------------------------------
    void showStats(int grade, int level);
    void showPassive(const std::vector<EquipmentPassiveInfo>& effects);
    void showEquipButton();
    // The upgrade panel from the manager's price of the next upgrade.
    void SetGrade();
    // The duplicates a grade-up takes against those held, beside the grade stars; hidden otherwise.
    void showCopies(bool shown, int held, int needed);
    // The character's totals with the selected item worn in place of the equipped one of its kind.
    void setInfoCharacter(const std::string& id, EquipmentType kind);
    void playUpgradeButton(const char* animation);
    void burstOnStar(int star);

    // --- Preview (ArmoryScenePreview.cpp) -------------------------------------------------------
    // Dresses the archer as saved, with `id` worn in place of the saved item of `kind` (none for
    // EquipmentType::NONE).
    void dressPreview(const std::string& id, EquipmentType kind);

    // --- Tutorial (ArmorySceneTutorial.cpp) -----------------------------------------------------
    void startTutorial();
    void setTutorialStep(TutorialStep step);
    void pushGuide(int kind);
    void endTutorial();
    // Every control as the screen's own state leaves it (open tab, equip, upgrade).
    void restoreControls();
    void setControlsTouchable(bool touchable);
    void onTutorialSelect();
    static int tutorialStep();

    EquipmentType _tab = EquipmentType::NONE;
    std::vector<std::string> _shownIds;
    std::vector<ui::UIObject*> _cells;  // children of the list, in list order; reused by every tab
    std::vector<bool> _cellOwned;       // by cell, for the open tab
    std::string _selectedId;
    ui::UIObject* _selectedCell = nullptr;
    ui::UIObject* _equippedCell = nullptr;
    PlayerManager::Stats _baseStats;
    bool _tutorialMode = false;
    // This visit runs the tutorial (from the opening until it ends or is skipped): each of its steps
    // leads to the next, whatever step number the visit began at.
    bool _tutorialRunning = false;
    bool _nextIsGradeUp = false;
    // What the upgrade button charges for the selected item's next upgrade; 0 when it has none.
    int _upgradePrice = 0;
    bool _upgradeHeld = false;
    bool _leaving = false;

    ui::UIComponent* _view = nullptr;
    ui::UIList* _list = nullptr;
    ui::UIObject* _tabs[kEquipmentTypeCount] = {};
    ui::UIObject* _equipButton = nullptr;
    ui::UIObject* _equipTitle = nullptr;
    ui::UIObject* _upgradeButton = nullptr;
    ui::UIObject* _exitButton = nullptr;
    ui::UIObject* _lArrow = nullptr;
    ui::UIObject* _rArrow = nullptr;
    ui::UIObject* _info = nullptr;
    ui::Controller* _rarity = nullptr;
    skeleton::SkeletonNode* _preview = nullptr;          // child of "aniCharacter"
    skeleton::SkeletonNode* _upgradeSkeleton = nullptr;  // child of the upgrade button's "anim"
};
