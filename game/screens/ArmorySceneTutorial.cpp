// The first-run tutorial in the armory: select the gift bow, upgrade it, equip it, go home. Each step
// leaves only its own control to press and, a moment later, puts the guide screen pointing at it
// over the armory; the guide's tap comes back as a typed event. Skipping leaves tutorial mode.
#include "game/app/LayerManager.h"
#include "game/meta/EquipmentManager.h"
#include "game/screens/ArmoryScene.h"
#include "game/screens/TutorialScene.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIList.h"

namespace {

constexpr const char* kGuideKey = "delayTutorial";

// The guide screen of each step.
int guideKind(ArmoryScene::TutorialStep step) {
    switch (step) {
        case ArmoryScene::TutorialStep::Select:
            return 5;
        case ArmoryScene::TutorialStep::Upgrade:
            return 4;
        case ArmoryScene::TutorialStep::Equip:
            return 6;
        case ArmoryScene::TutorialStep::Exit:
            return 9;
    }
    return 0;
}

}  // namespace

void ArmoryScene::startTutorial() {
    if (_list) _list->setScrollEnabled(false);
    _tutorialMode = true;
    _tutorialRunning = true;
    const bool equipped =
        EquipmentManager::getInstance()->getCurrentEquipItem(EquipmentType::BOW) == kTutorialBow;
    setTutorialStep(equipped ? TutorialStep::Exit : TutorialStep::Select);
}

void ArmoryScene::setTutorialStep(TutorialStep step) {
    setControlsTouchable(false);
    switch (step) {
        case TutorialStep::Select:
            break;
        case TutorialStep::Upgrade:
            if (_upgradeButton) _upgradeButton->setTouchable(true);
            break;
        case TutorialStep::Equip:
            if (_equipButton) _equipButton->setTouchable(true);
            break;
        case TutorialStep::Exit:
            if (_exitButton) _exitButton->setTouchable(true);
            break;
    }
    // While selecting, the list takes taps; afterwards the selection stays on the tutorial's item.
    _tutorialMode = step != TutorialStep::Select;
    const int kind = guideKind(step);
    // A step reached before the last one's guide came replaces that guide.
    unschedule(kGuideKey);
    scheduleOnce([this, kind](float) { pushGuide(kind); }, kGuideDelay, kGuideKey);
}

void ArmoryScene::pushGuide(int kind) {
    TutorialScene* guide = TutorialScene::create(kind);
    if (!guide) {
        LOG_WARN("ARMORY", "the guide screen %d could not be made; the tutorial waits without it", kind);
        return;
    }
    // The upgrade guide shows what the upgrade button charges, not a price of its own.
    guide->showUpgradePrice(_upgradePrice);
    LayerManager::getInstance()->pushLayer(guide, true);
}

void ArmoryScene::onTutorialSelect() {
    // The guide shows the gift bow in the cell after the equipped one: the gift bow is chosen
    // wherever it stands, else that cell. A locked cell cannot be chosen (nothing not owned is ever
    // offered to equip or upgrade), so the equipped item stands in for one.
    int index = indexOfCell(getCellOf(kTutorialBow));
    if (index < 0 || !_cellOwned[static_cast<size_t>(index)])
        index = _cellOwned.size() > 1 && _cellOwned[1] ? 1 : -1;
    if (index < 0 && !_cellOwned.empty() && _cellOwned[0]) index = 0;
    if (index < 0) return;
    // As if tapped, whatever the tutorial mode: the step it leads to sets the mode again.
    _tutorialMode = false;
    onClickItem(_cells[static_cast<size_t>(index)]);
}

void ArmoryScene::endTutorial() {
    unschedule(kGuideKey);
    _tutorialMode = false;
    _tutorialRunning = false;
    if (_list) _list->setScrollEnabled(true);
    restoreControls();
}

void ArmoryScene::setControlsTouchable(bool touchable) {
    for (ui::UIObject* control : _tabs) {
        if (control) control->setTouchable(touchable);
    }
    for (ui::UIObject* control : {_equipButton, _upgradeButton, _exitButton, _lArrow, _rArrow}) {
        if (control) control->setTouchable(touchable);
    }
}

void ArmoryScene::restoreControls() {
    setControlsTouchable(true);
    // The open tab is not pressed again; equip and upgrade take what the selected item allows.
    if (ui::UIObject* open = tabButton(_tab)) open->setTouchable(false);
    if (!_selectedId.empty()) {
        showEquipButton();
        SetGrade();
    }
}
