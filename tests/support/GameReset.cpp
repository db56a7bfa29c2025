// The game's half of the reset before each test (see TestEnvironment.h).
#include "game/app/AppDelegate.h"
#include "game/app/BaseLayer.h"
#include "game/app/BroadcastEvent.h"
#include "game/app/Commons.h"
#include "game/app/EventManager.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/Loading.h"
#include "game/app/Random.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/PNManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/ShopManager.h"
#include "game/meta/SkillManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/ShopWidgets.h"
#include "game/services/Analytics.h"
#include "game/services/CommonBridge.h"
#include "game/services/FirebaseUtils.h"
#include "game/services/IapBridge.h"
#include "game/stage/LevelManager.h"
#include "game/stage/ObjectManager.h"
#include "game/stage/StageManager.h"
#include "tests/support/TestEnvironment.h"

namespace test_support {

namespace {
// Every test draws the same sequence unless it seeds its own.
constexpr uint32_t kTestSeed = 1;
}  // namespace

void resetGameManagers() {
    // The stack lets go of the scene, and the battle of its player, before the director drops them.
    LayerManager::getInstance()->resetForTesting();
    EnemyManager::getInstance()->setPlayer(nullptr);

    resetPlatformManagers();

    // After the scene went (its layers may have written on the way out): closed, so the next
    // operation opens data.db in this test's folder.
    SaveManager::_singleton->resetForTesting();
    EventManager::_singleton->resetForTesting();
    BroadcastEvent::getInstance()->resetForTesting();

    LanguageManager::_singleton->resetForTesting();
    SpineManager::_singleton->clear();
    StageManager::_singleton->resetForTesting();
    PlayerManager::getInstance()->resetForTesting();
    SkillManager::getInstance()->resetForTesting();
    EquipmentManager::getInstance()->resetForTesting();
    InventoryManager::getInstance()->resetForTesting();
    ShopManager::getInstance()->resetForTesting();
    LevelManager::getInstance()->resetForTesting();
    PNManager::getInstance()->resetForTesting();
    EnemyManager::getInstance()->clearEnemyData();
    ObjectManager::getInstance()->clearObjectData();
    Loading::resetResourcesForTesting();

    Commons::resetForTesting();
    SoundUtils::resetForTesting();
    Analytics::resetForTesting();
    FirebaseUtils::resetForTesting();
    kelvra::iap::setStoreForTesting(nullptr);
    kelvra::iap::setPendingCheckForTesting(nullptr);
    kelvra::iap::resetForTesting();
    kelvra::common::resetForTesting();

    AppDelegate::setFirstLayerFactory(nullptr);
    BaseLayer::setClockForTesting(nullptr);
    BaseLayer::lastPressKeyTime = -1.0e9;  // the first back key of a test is always heard
    ShopWidgets::resetForTesting();
    Random::setSeed(kTestSeed);
}

}  // namespace test_support
