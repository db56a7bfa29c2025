#include "game/app/AppDelegate.h"

#include "game/app/BaseLayer.h"
#include "game/app/BroadcastEvent.h"
#include "game/app/Commons.h"
#include "game/app/ConfigCheck.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/app/StartLayer.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/PNManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/ShopManager.h"
#include "game/meta/SkillManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/Toast.h"
#include "game/services/AdsBridge.h"
#include "game/services/Analytics.h"
#include "game/services/CommonBridge.h"
#include "game/services/FirebaseUtils.h"
#include "game/services/IapBridge.h"
#include "game/stage/LevelManager.h"
#include "game/stage/StageManager.h"
#include "platform/engine/Device.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/View.h"

namespace {

std::function<BaseLayer*()>& firstLayerFactory() {
    static std::function<BaseLayer*()> factory;
    return factory;
}

}  // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
    // The end of the run: data.db alone holds everything, whatever happens to the log after.
    if (SaveManager* save = SaveManager::_singleton) save->checkpoint();
    // A more-games request still in flight is stopped: it would answer a game that has gone.
    kelvra::common::shutdown();
    SoundUtils::end();
    // Every report of the run reaches analytics.jsonl.
    FirebaseUtils::shutdown();
}

void AppDelegate::setFirstLayerFactory(std::function<BaseLayer*()> factory) {
    firstLayerFactory() = std::move(factory);
}

void AppDelegate::initContextAttributes() {
    engine::ContextAttributes attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    setContextAttributes(attrs);
}

engine::ResolutionPolicy AppDelegate::policyForFrame(const engine::Size& frameSize) {
    if (frameSize.height > 0.0f && frameSize.width / frameSize.height > kWideFrameRatio) {
        return engine::ResolutionPolicy::FIXED_HEIGHT;
    }
    return engine::ResolutionPolicy::FIXED_WIDTH;
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();

    // The view (a desktop window unless the embedder gave one), sixty frames a second, and the
    // 1280 x 720 design resolution fitted to the frame's shape.
    if (director->getView() == nullptr) {
        director->setView(
            engine::View::create(kWindowTitle, engine::Size(kDefaultFrameWidth, kDefaultFrameHeight)));
    }
    engine::Size frameSize = director->getView()->getFrameSize();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, policyForFrame(frameSize));

    // Compressed textures with premultiplied alpha do not exist on this engine: nothing to declare.

    // Where art, sounds and fonts are found, after the default search paths.
    auto* files = engine::FileUtils::getInstance();
    for (const char* folder : {"anims", "images", "fonts", "sounds", "shaders"}) files->addSearchPath(folder);

    // The more games button's bridge, the store bridge, whose product table comes from
    // kelvra_config.json, the analytics app, then sound, before any manager that may play or preload.
    kelvra::common::init(QUIVERLINE_MORE_GAMES_ID);
    kelvra::iap::init(nullptr);
    FirebaseUtils::init();
    SoundUtils::init();

    // The save, the stage manager, localisation, then which atlas each skeleton draws from.
    SaveManager::_singleton->init();
    StageManager::_singleton->init();
    LanguageManager::_singleton->load();
    SpineManager::_singleton->load();

    // The progression managers, each reading its configuration and its part of the save.
    EquipmentManager::getInstance()->init();
    SkillManager::getInstance()->init();
    PlayerManager::getInstance()->init();
    ShopManager::getInstance()->init();
    LevelManager::getInstance()->init();
    InventoryManager::getInstance()->init();
    // Every configuration file against what the game reads from it: the first fault of each file
    // is named (file and field) now, not found later as a battle nobody can win.
    ConfigCheck::reset();
    ConfigCheck::checkAll();

    // The analytics catalogue (its counters, switches and notification list), the wallet and
    // advertising, which reads its switch from the catalogue's remote defaults. Analytics hands the
    // remote notification list to the planner, which withdraws what the last launch planned and plans
    // (and saves) the coming weeks.
    Analytics::setNotificationListReceiver([](const std::string& list) {
        PNManager* notifications = PNManager::getInstance();
        notifications->LoadSavePN();
        notifications->CancelPNData();
        notifications->init(list);
    });
    Analytics::init();
    Commons::init();
    kelvra::admob::init();

    // The one scene of the run, and the first screen on it.
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    LayerManager::getInstance()->setScene(scene);
    // The start screen, unless the embedder chose another first layer. A factory that makes none
    // (or a start screen that fails) leaves the stack empty for the embedder to fill.
    BaseLayer* first = firstLayerFactory() ? firstLayerFactory()() : StartLayer::create();
    if (first) {
        LayerManager::getInstance()->setLayer(first);
    } else {
        LOG_INFO("main", "no first screen; the layer stack starts empty");
    }

    // A save that cannot be written is said once on screen (the log has said it already), now
    // or the first time a write is refused.
    SaveManager::_singleton->whenCannotSave(
        [] { Toast::show(LanguageManager::_singleton->getString("save_unwritable")); });

    // The screen stays lit while the game runs: a battle is played without touching it at times.
    engine::Device::setKeepScreenOn(true);
    LOG_INFO("main", "started: frame %.0fx%.0f, design %.0fx%.0f", frameSize.width, frameSize.height,
             kDesignWidth, kDesignHeight);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // A game in the background may be ended without a word: its save must stand alone by then.
    SaveManager::_singleton->checkpoint();
    BroadcastEvent::getInstance()->postEvent("show_pause", engine::Value());
    Analytics::pause();
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    Analytics::resume();
    engine::Director::getInstance()->startAnimation();
}
