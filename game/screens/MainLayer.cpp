// The main menu's building and texts: its children, skeletons and particles, the numbers from the
// save, and the ways its events arrive.
#include "game/screens/MainLayer.h"

#include <cstdio>
#include <set>

#include "game/app/Commons.h"
#include "game/app/EventManager.h"
#include "game/app/GameFonts.h"
#include "game/app/SpineManager.h"
#include "game/meta/PNManager.h"
#include "game/meta/ShopManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/ShopWidgets.h"
#include "game/services/IapBridge.h"
#include "game/stage/LevelManager.h"
#include "game/stage/StageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIList.h"
#include "platform/ui/UIProgressBar.h"

namespace {

// Builds the main menu once and redraws its numbers whenever asked. init() fetches the UI
// component, looks up its children into member pointers, hangs skeletons and particles on them,
// attaches the events and then has onRefresh() write the texts. The cached pointers may be null
// when the package lacks a child, so the code here tests them before calling into them and the
// menu goes on without that piece. onEnter() rereads only what can have changed while another
// screen was on top, while onRefresh() rereads the save, the wallet and the shop timer.
constexpr const char* kScene = "MainScene";
constexpr float kWalletSize = 24.0f;
constexpr const char* kParticles = "particle/particle_texture.plist";
// The press effect draws over the pressed button: above every child of the screen (their z-order
// follows their index).
constexpr int kPressEffectZOrder = 10000;
// init() attaches and the destructor detaches by this one list, so an id added here is covered at
// both ends. The event's handling itself belongs in handleEvent().
constexpr EventId kEvents[] = {
    EventId::GOLD_GAINED,        EventId::GEMS_GAINED,          EventId::PACK_PURCHASED,
    EventId::WALLET_REFRESH,     EventId::DAILY_RESET,          EventId::MENU_EVENT_11,
    EventId::TUTORIAL_MENU_STEP, EventId::TUTORIAL_OPEN_ARMORY, EventId::TUTORIAL_OPEN_SKILLS,
    EventId::TUTORIAL_PLAY_NEXT, EventId::TUTORIAL_CLOSED,
};

std::string number(int n) {
    // The longest int, -2147483648, takes 11 characters and the terminator, so 16 bytes never
    // truncate.
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

// A skeleton of the menu by name, or null with one log line.
skeleton::SkeletonNode* menuSkeleton(const char* name) {
    skeleton::SkeletonNode* node = Singleton<SpineManager>::_singleton->newAnim(name);
    if (!node) LOG_WARN("MENU", "no skeleton \"%s\"; the menu goes without it", name);
    return node;
}

}  // namespace

MainLayer* MainLayer::create() {
    return engine::createInitialised(new MainLayer(), [](MainLayer& menu) { return menu.init(); });
}

MainLayer::~MainLayer() {
    for (EventId id : kEvents) detachEvent(id, *this);
}

// The order matters: the view comes before findChildren(), and the cached pointers before the
// steps that hang things on them. A missing view does not fail the init; find() then returns null
// throughout and the layer still runs, empty.
bool MainLayer::init() {
    if (!BaseLayer::init()) return false;
    // A purchase the store finished while the game was away is granted now (the shop's flag says so).
    kelvra::iap::CheckPending();
    scheduleUpdate();
    _view = getUIComponent();
    if (!_view) LOG_WARN("MENU", "the UI component \"%s\" is missing; the menu shows nothing", kScene);
    findChildren();
    bindButtons();
    bindPromoArrows();
    addSkeletons();
    addParticles();
    setUpFreeGems();
    // Attached once the children and skeletons are in place, so a handler finds a built menu.
    // onRefresh() comes after, so its numbers include what was granted at the top of init().
    for (EventId id : kEvents) attachEvent(id, *this);
    onRefresh();
    initListPromo();
    return true;
}

// Without a view this returns null silently, because init() has already logged that. With one, a
// missing child is logged by name.
ui::UIObject* MainLayer::find(const char* name) const {
    ui::UIObject* object = _view ? _view->getChild(name) : nullptr;
    if (!object && _view) {
        // Once per child for the whole run: each visit would say it again.
        static std::set<std::string> told;
        // insert().second is true only the first time a name goes in. The set is static, so a menu
        // built again later stays quiet about names already told.
        if (told.insert(name).second)
            LOG_WARN("MENU", "\"%s\" has no child \"%s\"; it goes without", kScene, name);
    }
    return object;
}

// The quiet counterpart of find(): a missing child gives null with no log line.
ui::UIObject* MainLayer::child(const std::string& name) const {
    return _view ? _view->getChild(name) : nullptr;
}

void MainLayer::findChildren() {
    _armoryButton = find("armoryButton");
    _shopButton = find("shopButton");
    _skillButton = find("skillButton");
    _arenaButton = find("arenaButton");
    _survivalButton = find("survivalButton");
    _dailyButton = find("dailyButton");
    _rateButton = find("rateButton");
    _moreButton = find("moreButton");
    _settingButton = find("settingButton");
    _replayButton = find("replayButton");
    _replayLabel = find("replayLabel");
    _nextButton = find("nextButton");
    _nextLabel = find("nextLabel");
    _goldButton = find("goldButton");
    _gemButton = find("gemButton");
    // The cast also gives null when the child exists but is no progress bar, and find() logs
    // nothing in that case.
    _levelBar = dynamic_cast<ui::UIProgressBar*>(find("levelBar"));
    _lvlLabel = find("lvlLabel");
    _animGold = find("animGold");
    _animGem = find("animGem");
    _blockTouch = find("blockTouch");
    _promoList = dynamic_cast<ui::UIList*>(find("lstPromo"));
    _upArrow = find("upArrow");
    _downArrow = find("downArrow");
    _freeCoin = find("free_coin");
    _archerHolder = find("animation");
}

void MainLayer::addSkeletons() {
    if (!_view) return;
    // The press effect waits on the screen, hidden, for the first press.
    _pressEffect = menuSkeleton("button_main_menu");
    if (_pressEffect) {
        _pressEffect->setVisible(false);
        _view->getDisplayNode()->addChild(_pressEffect, kPressEffectZOrder);
    }
    placeArcher();
    if (ui::UIObject* flag = find("flag")) {
        if (skeleton::SkeletonNode* waving = menuSkeleton("flag_mainscreen")) {
            // Measured from the flag's own size: a flag 40 wide and 100 high puts the skeleton at
            // (60, 50), half a width past its right edge.
            waving->setPosition(flag->getWidth() * 1.5f, flag->getHeight() * 0.5f);
            waving->setAnimation(0, "animation", true);
            flag->getDisplayNode()->addChild(waving);
        }
    }
    if (ui::UIObject* blueFlag = find("blueFlag")) {
        if (skeleton::SkeletonNode* waving = menuSkeleton("buleFlag")) {
            waving->setAnimation(0, "animation", true);
            blueFlag->getDisplayNode()->addChild(waving);
        }
    }
    if (_nextButton) {
        _nextEffect = menuSkeleton("button_next");
        if (_nextEffect) {
            _nextEffect->setPosition(_nextButton->getWidth() / 2.0f, _nextButton->getHeight() / 2.0f);
            _nextEffect->setAnimation(0, "idle", true);
            _nextButton->getDisplayNode()->addChild(_nextEffect);
        }
    }
}

void MainLayer::addParticles() {
    ui::UIObject* path = find("n71");
    // Both are needed: the holder carries the particles and "n71" gives the band's height.
    if (!_archerHolder || !path) return;
    engine::ParticleConfig config;
    if (!engine::ParticleSystem::loadConfig(kParticles, config)) return;
    // Born along the left edge over the lower half of the path's band, drifting across it.
    config.positionVar.y = path->getHeight() / 4.0f;
    engine::ParticleSystem* drift = engine::ParticleSystem::createWithConfig(config);
    drift->setPosition(-1.0f, 0.0f);
    _archerHolder->getDisplayNode()->addChild(drift);
}

void MainLayer::nextFrame(const std::string& key, std::function<void()> action) {
    // While an action is pending under this key, a new one is dropped, not queued, so a double tap
    // leaves the menu only once.
    if (isScheduled(key)) return;
    scheduleOnce([action = std::move(action)](float) { action(); }, 0.0f, key);
}

// Goes through root coordinates, so the two objects need not share a parent.
engine::Vec2 MainLayer::centreIn(const ui::UIObject* object, const ui::UIObject* holder) {
    const engine::Vec2 root = object->localToRoot({object->getWidth() / 2.0f, object->getHeight() / 2.0f});
    const engine::Vec2 local = holder->rootToLocal(root);
    // UI coordinates grow downwards and node coordinates upwards, so y is flipped: in a holder 300
    // high, a local y of 80 becomes 220.
    return {local.x, holder->getHeight() - local.y};
}

void MainLayer::onEnter() {
    BaseLayer::onEnter();
    _tutorialStep = SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0);
    _timeRemain = ShopManager::getInstance()->CheckTimeReset();
    // Zero wait makes the daily reward due for a look at once instead of after the rest of the old
    // wait.
    _dailyCheckWait = 0.0f;
    // A refused promo purchase leaves nothing flying: the holders go.
    if (_flights == 0) showHolders(false);
    // Rewards of notifications opened while no screen could show them, once the menu stands (and
    // the guided first steps, which lead the player through the menu, are over).
    if (_tutorialStep >= kTutorialFinished && PNManager::getInstance()->getWaitingRewardCount() > 0)
        scheduleOnce([](float) { PNManager::getInstance()->showWaitingRewards(); }, 0.0f,
                     "notificationRewards");
}

void MainLayer::onRefresh() {
    SaveManager* save = SaveManager::_singleton;
    ShopWidgets::setText(find("skillTitle"), ShopWidgets::language("skill"));
    ShopWidgets::setText(find("shopTitle"), ShopWidgets::language("shop"));
    ShopWidgets::setText(find("armoryTitle"), ShopWidgets::language("armory"));
    ShopWidgets::setText(find("arenaTitle"), ShopWidgets::language("arena"));
    ShopWidgets::setText(find("survivalTitle"), ShopWidgets::language("survival"));
    ShopWidgets::setText(_nextLabel, ShopWidgets::language("next"));
    ShopWidgets::setText(_replayLabel, ShopWidgets::language("replay"));

    // Both the button's number and its visibility come from this value: at 0 the button and label
    // are hidden, at 1 or more the number is the stage shown.
    const int latest = StageManager::_singleton->latestStage;
    ShopWidgets::setTitle(_replayButton, number(latest));
    if (auto* replay = _replayButton ? _replayButton->as<ui::UIComponent>() : nullptr)
        ShopWidgets::setText(replay->getChild("stage"), ShopWidgets::language("stage"));
    // Nothing to replay before the first stage is won.
    ShopWidgets::show(_replayButton, latest >= 1);
    ShopWidgets::show(_replayLabel, latest >= 1);

    // Unlike onEnter(), this hides the holders even while a flight is under way.
    showHolders(false);
    ShopWidgets::show(_blockTouch, false);
    const std::pair<ui::UIObject*, int> wallet[] = {{_goldButton, Commons::getCurrentGold()},
                                                    {_gemButton, Commons::getCurrentGem()}};
    for (const auto& [button, amount] : wallet) {
        // The amount is written into the button's "title" child, which only a component has; any
        // other kind of object yields null here.
        auto* component = button ? button->as<ui::UIComponent>() : nullptr;
        ShopWidgets::writeBold(component ? component->getChild("title") : nullptr, number(amount),
                               GameFonts::kDisplay, kWalletSize, ShopWidgets::kLabelWhite);
    }

    // A save without these keys shows level 1 with 0 experience.
    const int level = save->getInt(SaveKey::PLAYER_LEVEL, 1);
    if (_levelBar) {
        // The bar's full length depends on the level, so it is set anew on each refresh, before
        // the value measured against it.
        _levelBar->setMax(LevelManager::getInstance()->GetExpCurrentLevel(level));
        _levelBar->setValue(save->getInt(SaveKey::PLAYER_EXP, 0));
    }
    ShopWidgets::setText(_lvlLabel, number(level));
    if (auto* skill = _skillButton ? _skillButton->as<ui::UIComponent>() : nullptr)
        ShopWidgets::setText(skill->getChild("skillPoint"), number(save->getInt(SaveKey::SKILL_POINTS, 0)));
    _timeRemain = ShopManager::getInstance()->CheckTimeReset();
    // Needs the archer placed, which init() ensures by adding the skeletons first. Each refresh
    // interrupts his walk with the bow drawing.
    drawBow(true, 1.0f);
}
