// The armory's building: its children and buttons, the wallet, the archer's preview, the upgrade
// button's skeleton, the typed events it answers and the way back to the menu.
#include "game/screens/ArmoryScene.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "game/app/Commons.h"
#include "game/app/Event.h"
#include "game/app/EventManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/save/SaveKey.h"
#include "game/save/SaveManager.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ShopWidgets.h"
#include "game/services/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIList.h"

namespace {

constexpr const char* kTag = "ARMORY";
constexpr const char* kClickSound = "sound/sfx_click.mp3";
constexpr const char* kUpgradeSkeleton = "button_armory";
// One list serves both the attaching in init and the detaching in the destructor, so the two
// cannot drift apart. An id added here also needs a case in handleEvent, whose default ignores it.
constexpr EventId kEvents[] = {EventId::TUTORIAL_SELECT_ITEM, EventId::TUTORIAL_UPGRADE_ITEM,
                               EventId::TUTORIAL_EQUIP_ITEM, EventId::TUTORIAL_EXIT_ARMORY,
                               EventId::TUTORIAL_CLOSED};

}  // namespace

ArmoryScene* ArmoryScene::create() {
    return engine::createInitialised(new ArmoryScene());
}

// The events were attached with a reference to this object, so they must be detached before it is
// gone.
ArmoryScene::~ArmoryScene() {
    for (EventId id : kEvents) detachEvent(id, *this);
}

// The order matters: findChildren fills the pointers that the later steps use, and the tab, list
// and preview set-up comes before the first onTabSelected. Events are attached last, so none of
// them reaches a half-built screen.
bool ArmoryScene::init() {
    if (!BaseLayer::init()) return false;
    _view = getUIComponent();
    if (!_view)
        LOG_WARN(kTag, "the UI component \"%s\" is missing; the armory shows nothing", "ArmoryScene2");
    findChildren();
    writeWallet();
    bindButtons();
    bindList();
    buildPreview();
    buildUpgradeSkeleton();
    _baseStats = PlayerManager::getInstance()->getCurrentLevelStats();
    // Must follow bindButtons, which puts each tab it finds on "unselect". The bow tab starts
    // selected, so it also stops taking touches.
    setTabPage(_tabs[static_cast<int>(EquipmentType::BOW)], "selected");
    if (ui::UIObject* bow = _tabs[static_cast<int>(EquipmentType::BOW)]) bow->setTouchable(false);
    onTabSelected(EquipmentType::BOW);
    if (tutorialStep() < kTutorialEndStep) startTutorial();
    for (EventId id : kEvents) attachEvent(id, *this);
    return true;
}

// Null when the view or the child is missing, so callers check before using the result. A missing
// view is not logged here because init has already done so.
ui::UIObject* ArmoryScene::find(const char* name) const {
    ui::UIObject* object = _view ? _view->getChild(name) : nullptr;
    if (!object && _view) {
        // Once per child: the screen is built on every visit.
        static std::set<std::string> told;
        // insert reports true only for a name not yet in the set, and the set outlives the screen,
        // so a second visit lacking the same child logs nothing.
        if (told.insert(name).second)
            LOG_WARN(kTag, "\"ArmoryScene2\" has no child \"%s\"; it goes without", name);
    }
    return object;
}

void ArmoryScene::findChildren() {
    // A "ListItem" of another type ends up null just like a missing one, but without a log line;
    // bindList then does nothing.
    _list = dynamic_cast<ui::UIList*>(find("ListItem"));
    // The array is indexed by the EquipmentType value, so a kind leads straight to its tab in init
    // and bindButtons.
    _tabs[static_cast<int>(EquipmentType::BOW)] = find("BowButton");
    _tabs[static_cast<int>(EquipmentType::HEAD_ARMOR)] = find("HatButton");
    _tabs[static_cast<int>(EquipmentType::BODY_ARMOR)] = find("ClothesButton");
    _tabs[static_cast<int>(EquipmentType::ARROW)] = find("ArrowButton");
    _equipButton = find("equipButton");
    _equipTitle = find("equidTitle");
    _upgradeButton = find("coinUpgrade");
    _exitButton = find("exitButton");
    _lArrow = find("LArrow");
    _rArrow = find("RArrow");
    _info = find("Info");
    _rarity = _view ? _view->getController("rarity") : nullptr;
    if (_view && !_rarity) LOG_WARN(kTag, "\"ArmoryScene2\" has no controller \"rarity\"");
}

void ArmoryScene::bindButtons() {
    const std::pair<EquipmentType, void (ArmoryScene::*)()> tabs[] = {
        {EquipmentType::BOW, &ArmoryScene::onBowClick},
        {EquipmentType::HEAD_ARMOR, &ArmoryScene::onHatClick},
        {EquipmentType::ARROW, &ArmoryScene::onArrowClick},
        {EquipmentType::BODY_ARMOR, &ArmoryScene::onClothesClick},
    };
    for (const auto& [kind, press] : tabs) {
        ui::UIObject* button = _tabs[static_cast<int>(kind)];
        if (!button) continue;
        ShopWidgets::muteToolkitSound(button);
        setTabPage(button, "unselect");
        // The init capture copies the member pointer into the handler: a structured binding cannot
        // be captured by name in C++17, and the local table is gone by the time of a click.
        button->onClick([this, press = press](ui::UITouchEvent&) { (this->*press)(); });
    }
    if (_equipButton) {
        ShopWidgets::muteToolkitSound(_equipButton);
        _equipButton->setVisible(false);
        _equipButton->onClick([this](ui::UITouchEvent&) { SaveCurrentItem(); });
    }
    ShopWidgets::show(_equipTitle, false);
    if (_upgradeButton) {
        ShopWidgets::muteToolkitSound(_upgradeButton);
        _upgradeButton->onClick([this](ui::UITouchEvent&) { onUpGrade(); });
    }
    if (_exitButton) {
        ShopWidgets::muteToolkitSound(_exitButton);
        _exitButton->onClick([this](ui::UITouchEvent&) { onExitClick(); });
    }
    ShopWidgets::show(find("ItemStat"), true);
}

void ArmoryScene::bindList() {
    // Without a list the arrows get no handlers either, as they only turn its pages.
    if (!_list) return;
    // The screen selects a cell itself: a tap the tutorial ignores must not move the highlight.
    _list->setSelectOnClick(false);
    _list->setPageMode(true);
    _list->onClickItem([this](ui::UIObject* cell) { onClickItem(cell); });
    _list->onScroll([this](ui::UIList&) { updateArrows(); });
    // The number is the page step handed to scrollByPages: -1 for the left arrow, 1 for the right.
    const std::pair<ui::UIObject*, int> arrows[] = {{_lArrow, -1}, {_rArrow, 1}};
    for (const auto& [arrow, pages] : arrows) {
        if (!arrow) continue;
        ShopWidgets::muteToolkitSound(arrow);
        arrow->onClick([this, pages = pages](ui::UITouchEvent&) {
            SoundUtils::playSound(kClickSound);
            if (_list) _list->scrollByPages(pages);
        });
    }
}

void ArmoryScene::writeWallet() {
    const std::pair<const char*, int> wallet[] = {{"gemBox", Commons::getCurrentGem()},
                                                  {"goldBox", Commons::getCurrentGold()}};
    for (const auto& [name, amount] : wallet) {
        // Sixteen bytes hold any 32-bit int: the longest, -2147483648, takes 11 characters and the
        // terminator.
        char text[16];
        std::snprintf(text, sizeof text, "%d", amount);
        ShopWidgets::setTitle(find(name), text);
    }
}

// Lays the skeleton over the button's "anim" child. When the button, that child or the skeleton is
// missing, _upgradeSkeleton is not set and playUpgradeButton does nothing.
void ArmoryScene::buildUpgradeSkeleton() {
    auto* button = _upgradeButton ? _upgradeButton->as<ui::UIComponent>() : nullptr;
    ui::UIObject* anim = button ? button->getChild("anim") : nullptr;
    if (!anim) {
        if (_upgradeButton) LOG_WARN(kTag, "the upgrade button has no child \"anim\"; it plays no skeleton");
        return;
    }
    _upgradeSkeleton = Singleton<SpineManager>::_singleton->newAnim(kUpgradeSkeleton, 1.0f);
    if (!_upgradeSkeleton) {
        LOG_WARN(kTag, "no skeleton \"%s\"; the upgrade button shows without it", kUpgradeSkeleton);
        return;
    }
    // Centres the skeleton in the child's box: a child of 200 by 80 puts it at (100, 40).
    _upgradeSkeleton->setPosition(anim->getWidth() / 2.0f, anim->getHeight() / 2.0f);
    anim->getDisplayNode()->addChild(_upgradeSkeleton);
    playUpgradeButton("active");
}

void ArmoryScene::playUpgradeButton(const char* animation) {
    if (!_upgradeSkeleton) return;
    // There may be no entry on track 0, as before the first animation, hence the null check below.
    skeleton::TrackEntry* current = _upgradeSkeleton->getCurrent(0);
    // The same look goes on playing rather than starting again at every refresh.
    if (current && current->getAnimation().getName() == animation) return;
    if (!_upgradeSkeleton->setAnimation(0, animation, true))
        LOG_WARN(kTag, "the skeleton \"%s\" does not play \"%s\"", kUpgradeSkeleton, animation);
}

// The select, upgrade and equip steps are put off through nextFrame. Exit and closing act at once:
// onExitClick needs no delay here because leaveForMenu does its own waiting on the scene.
void ArmoryScene::handleEvent(kel::Event* event) {
    // The guide screen that sends these is still on top and this screen stands still under it:
    // each acts once the guide has gone, on this screen's next frame.
    switch (event->getId()) {
        case EventId::TUTORIAL_SELECT_ITEM:
            nextFrame("tutorialSelect", &ArmoryScene::onTutorialSelect);
            break;
        case EventId::TUTORIAL_UPGRADE_ITEM:
            nextFrame("tutorialUpgrade", &ArmoryScene::onUpGrade);
            break;
        case EventId::TUTORIAL_EQUIP_ITEM:
            nextFrame("tutorialEquip", &ArmoryScene::SaveCurrentItem);
            break;
        case EventId::TUTORIAL_EXIT_ARMORY:
            // The last guide stays on top until the menu replaces every layer.
            onExitClick();
            break;
        case EventId::TUTORIAL_CLOSED:
            endTutorial();
            break;
        default:
            break;
    }
}

// The key stands for the pending action: the same event arriving twice before the frame runs leads
// to one call, while actions under different keys can wait side by side.
void ArmoryScene::nextFrame(const char* key, void (ArmoryScene::*action)()) {
    if (isScheduled(key)) return;
    scheduleOnce([this, action](float) { (this->*action)(); }, 0.0f, key);
}

void ArmoryScene::onExitClick() {
    // Shared by the exit button and the tutorial's exit event; without this guard a second call
    // would advance the saved tutorial step twice.
    if (_leaving) return;
    _leaving = true;
    SoundUtils::playSound(kClickSound);
    Analytics::Event::clickButton("armory_exitButton");
    // Every way home is a step of the tutorial; a finished tutorial stays finished.
    const int step = tutorialStep();
    // Adds one below kTutorialFinished and changes nothing from there on. If that constant were
    // 10, step 4 would give min(5, 10) = 5, step 10 would give min(11, 10) = 10, and step 12 would
    // give min(13, 12) = 12.
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP,
                                    std::min(step + 1, std::max(step, kTutorialFinished)));
    leaveForMenu();
}

void ArmoryScene::leaveForMenu() {
    // Next frame, from the scene: the way out replaces every layer, this one too, which must not
    // happen inside a handler it owns; and under the last guide screen this screen stands still.
    engine::Scene* scene = LayerManager::getInstance()->getScene();
    // With no scene to schedule on, the change happens immediately.
    if (!scene) {
        ScreenFlow::toMenu();
        return;
    }
    // The callback captures nothing and belongs to the scene, so it does not depend on this screen
    // still existing when it runs.
    scene->scheduleOnce([](float) { ScreenFlow::toMenu(); }, 0.0f, "armoryExit");
}

// Reads the store at each call rather than keeping a copy, so onExitClick counts on from the step
// saved by then, not from the one init saw.
int ArmoryScene::tutorialStep() {
    return SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0);
}
