// The first-run tutorial's steps in the main menu: the gift of a bow, the guide screens that point
// at the armory, the skill tree and the next stage, the four support items given one after another,
// and the menu leaving its tutorial mode when the tutorial is skipped.
#include "game/app/LayerManager.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/ShopManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/ArmoryScene.h"
#include "game/screens/MainLayer.h"
#include "game/screens/ShopPopup.h"
#include "game/screens/ShopWidgets.h"
#include "game/screens/TutorialScene.h"

namespace {

// The bow the tutorial gives, and the chest it comes out of on screen.
constexpr const char* kGiftBow = "bow_11";
constexpr const char* kGiftChest = "bow_bronze_chest";
constexpr int kGiftItemCount = 2;
constexpr float kGiftDelay = 0.1f;

void saveStep(int step) {
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, step);
}

}  // namespace

void MainLayer::runTutorialStep() {
    showHolders(false);
    _clickable = false;
    int step = SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0);
    // The battle's steps end at 3 or 4: either way the menu begins with the gift.
    if (step < 5) step = 4;
    switch (step) {
        case 4:
            EquipmentManager::getInstance()->unlockOrAddItem(kGiftBow, EquipmentType::BOW);
            scheduleOnce(
                [this](float) {
                    _tutorialStep = 5;
                    _clickable = true;
                    saveStep(5);
                    engine::ValueMap gift;
                    gift["key"] = engine::Value(kGiftChest);
                    gift["name"] = engine::Value(kGiftBow);
                    pushOver(ShopPopup::create(gift, 1, false, false), "bow gift");
                },
                kGiftDelay, "tutorialGift");
            break;
        case 5:
            nextFrame("tutorialGuide", [this]() { pushGuide(1); });
            break;
        case 6:
            nextFrame("tutorialGuide", [this]() {
                _leaving = true;
                replaceBy(ArmoryScene::create(), "armory");
            });
            break;
        case 7:
            nextFrame("tutorialGuide", [this]() { pushGuide(3); });
            break;
        case 8:
            _tutorialStep = _tutorialStepSent = 7;
            saveStep(7);
            pushGuide(3);
            break;
        case 9:
            pushGuide(2);
            break;
        case 10:
            _tutorialStep = _tutorialStepSent = 9;
            saveStep(9);
            pushGuide(2);
            break;
        case 11:
            giveSupportItem("misc_heal", step);
            break;
        case 12:
            giveSupportItem("misc_shield", step);
            break;
        case 13:
            giveSupportItem("misc_attack", step);
            break;
        case 14:
            giveSupportItem("misc_guide", step);
            break;
        case 15:
            pushGuide(3);
            _clickable = true;
            break;
        default:
            // Nothing for the menu to do at this step: it stays usable.
            _clickable = true;
            break;
    }
}

void MainLayer::pushGuide(int kind) {
    pushOver(TutorialScene::create(kind), "guide screen");
}

void MainLayer::giveSupportItem(const char* shopItem, int step) {
    // The shop's offer of the item names it (its picture and text) and tells which item it is.
    const ItemPack offer = ShopManager::getInstance()->FindItem(shopItem);
    InventoryManager::getInstance()->addItem(static_cast<SupportItem>(offer.itemType), kGiftItemCount);
    saveStep(step + 1);
    _tutorialStep = step + 1;
    engine::ValueMap gift;
    gift["name"] = engine::Value(shopItem);
    pushOver(ShopPopup::create(gift, kGiftItemCount, false, true), "item gift");
    _clickable = true;
}

void MainLayer::onTutorialClosed() {
    _tutorialStep = kTutorialMenuDone;
    _clickable = true;
    showHolders(false);
}
