// The battle layer's life: making it, the order of its start, the frame, entering and leaving the
// stack, the back key, the summary handed to the popups and the item-use counters.
#include "game/battle/GameLayer.h"

#include "game/app/BroadcastEvent.h"
#include "game/app/Commons.h"
#include "game/app/EventManager.h"
#include "game/battle/Character.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/save/SaveManager.h"
#include "game/services/Analytics.h"
#include "game/stage/StageManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIObject.h"

namespace {

// The ten typed events a battle listens to, attached in this order and detached the same way.
constexpr EventId kBattleEvents[] = {
    EventId::ACTOR_DIED,     EventId::ARROWS_CHANGED,       EventId::PLAYER_REVIVE, EventId::GOLD_GAINED,
    EventId::GEMS_GAINED,    EventId::EXP_GAINED,           EventId::DEBUG_NUMBER,  EventId::TUTORIAL_SKIPPED,
    EventId::SHOW_WIN_POPUP, EventId::SHOW_WIN_POPUP_RATED,
};

}  // namespace

GameLayer* GameLayer::create() {
    auto* layer = new GameLayer();
    for (EventId id : kBattleEvents) attachEvent(id, *layer);
    return engine::createInitialised(layer);
}

GameLayer::~GameLayer() {
    // The UI root may still hold the touch area for a finger that is down (the screen itself is
    // let go before this runs): its handlers must not reach this layer once it is gone.
    if (_touchArea != nullptr) {
        _touchArea->onTouchBegin(nullptr);
        _touchArea->onTouchMove(nullptr);
        _touchArea->onTouchEnd(nullptr);
        _touchArea->release();
        _touchArea = nullptr;
    }
    // Only our own player: a battle made before this one went has set its own already.
    EnemyManager* enemies = EnemyManager::getInstance();
    if (_player != nullptr && enemies->getPlayer() == _player) enemies->setPlayer(nullptr);
    // The actors and objects hold bodies of the world: they go before it.
    removeAllChildren();
    _physicsWorld.reset();
    for (EventId id : kBattleEvents) detachEvent(id, *this);
    BroadcastEvent::getInstance()->removeListener(this);
}

bool GameLayer::init() {
    if (!BaseLayer::init()) return false;
    // Before anything is counted or reported: a stage that cannot be built costs the player nothing.
    if (refuseUnbuildableStage()) return true;
    _battleTime = 0.0f;
    _itemUses.fill(0);
    _goldAtStart = Commons::getCurrentGold();
    _gemsAtStart = Commons::getCurrentGem();
    SaveManager* save = SaveManager::_singleton;
    Analytics::setCurrentLevel(StageManager::_singleton->currentStage + 1);
    save->setInt(SaveKey::PLAY_COUNT, save->getInt(SaveKey::PLAY_COUNT, 0) + 1);
    Analytics::Event::StartPlay();
    Analytics::Event::SkillInfo();
    _tutorialStep = save->getInt(SaveKey::TUTORIAL_STEP, 0);
    scheduleUpdate();
    initPhysicsWorld();
    initUI();
    initStage();
    initTouchListener();
    if (_hand != nullptr) _hand->setVisible(false);
    showTutorialAtStart();
    return true;
}

void GameLayer::initPhysicsWorld() {
    _physicsWorld = std::make_unique<GamePhysicsWorld>();
    _worldNode = engine::Node::create();
    addChild(_worldNode);
}

void GameLayer::update(float dt) {
    BaseLayer::update(dt);
    _battleTime += dt;
    if (_physicsWorld) _physicsWorld->update(dt);
}

void GameLayer::onEnter() {
    BaseLayer::onEnter();
    // A popup above may have sold something or ended the tutorial.
    if (_goldText != nullptr) _goldText->setText(std::to_string(Commons::getCurrentGold()));
    if (_gemText != nullptr) _gemText->setText(std::to_string(Commons::getCurrentGem()));
    if (SaveManager::_singleton != nullptr)
        _tutorialStep = SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0);
    updateUseGoldSkill();
}

void GameLayer::onExit() {
    BaseLayer::onExit();
    abandonDrag();
}

bool GameLayer::onBackPressed() {
    if (_unbuilt) return true;  // already on its way to the menu
    if (_tutorialStep > 13) pushPausePopup();
    return true;
}

int GameLayer::CountSkillUse(SupportItem item) {
    const int index = static_cast<int>(item);
    if (index < 0 || index >= kSupportItemCount) return 0;
    return ++_itemUses[static_cast<size_t>(index)];
}

BattleSummary GameLayer::getBattleSummary() const {
    BattleSummary summary;
    summary.goldAtStart = _goldAtStart;
    summary.gemsAtStart = _gemsAtStart;
    summary.maxArrows = _playerConfig != nullptr ? _playerConfig->getMaxArrow() : 0;
    summary.arrowsLeft = _arrowCount;
    summary.goldEarned = _goldEarned;
    summary.gemsEarned = _gemsEarned;
    summary.battleTime = static_cast<int>(_battleTime);
    for (size_t i = 0; i < summary.itemUses.size(); ++i) summary.itemUses[i] = _itemUses[i];
    return summary;
}

ui::UIObject* GameLayer::findUI(const std::string& name) const {
    ui::UIComponent* screen = getUIComponent();
    return screen != nullptr ? screen->getChild(name) : nullptr;
}

ui::UIProgressBar* GameLayer::getSkillButton(SupportItem item) const {
    const int index = static_cast<int>(item);
    if (index < 0 || index >= kSupportItemCount) return nullptr;
    return _skillButtons[static_cast<size_t>(index)];
}

int GameLayer::getItemPrice(SupportItem item) const {
    auto it = _prices.find(item);
    return it != _prices.end() ? it->second : 0;
}

int GameLayer::getItemCount(SupportItem item) const {
    auto it = _counts.find(item);
    return it != _counts.end() ? it->second : 0;
}
