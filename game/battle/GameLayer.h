// One battle on one stage: the physics world and the world node of every actor, the stage's player,
// objects and waves, the heads-up display and the eight support-item buttons, the drag that draws
// the bow and its guide line, the tutorial's battle hints, and the way to the win, lose, revive and
// pause popups. Always the only layer of the stack.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/app/BaseLayer.h"
#include "game/app/EventHandler.h"
#include "game/meta/SupportItem.h"
#include "game/meta/SupportItemInfo.h"
#include "game/screens/BattleSummary.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Value.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
namespace ui {
class UIObject;
class UIProgressBar;
class UITouchEvent;
}  // namespace ui
class Character;
class GamePhysicsWorld;
class PlayerConfig;
class PlayerController;
class PlayerPhysics;
class PlayerState;

class GameLayer : public BaseLayer, public EventHandler {
public:
    static GameLayer* create();
    ~GameLayer() override;

    // Tags of the two delayed sequences a win cancels.
    static constexpr int kLoseSequenceTag = 0;
    static constexpr int kDeathSequenceTag = 1;

    virtual bool isPVEMode() const { return true; }
    virtual void initPhysicsWorld();
    virtual void initStage();
    virtual void initTouchListener();
    virtual void initUI();
    virtual void onTouchBegin(ui::UITouchEvent* event);
    virtual void onTouchMove(ui::UITouchEvent* event);
    virtual void onTouchEnd(ui::UITouchEvent* event);
    virtual void useItem(SupportItem item, const SupportItemInfo& info);
    void handleEvent(kel::Event* event) override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    std::string getSceneName() const override { return "InGame"; }
    bool isBannerEnabled() const override { return false; }
    bool onBackPressed() override;

    Character* initPlayer(const engine::ValueMap& object);
    void initObject(const engine::ValueMap& object, const std::string& name);
    void initWave(int k);
    void initSkill(ui::UIProgressBar* button, SupportItem item);
    void updateSkill(ui::UIProgressBar* button, SupportItem item);
    // A click on an item's skill button (what the button's click runs): the checks, useItem, the
    // button's new texts, its cooldown and sound.
    void clickSkill(SupportItem item);
    void updateUseGoldSkill();
    void loseGame(bool delayed);
    void winGame();
    int CountSkillUse(SupportItem item);
    // The pull vector of a drag: start - current (points).
    static engine::Vec2 getShotVec(const engine::Vec2& start, const engine::Vec2& current);
    void drawGuideLine();

    // What the battle has now, for the popups, the autoplay bot and tests.
    BattleSummary getBattleSummary() const;
    Character* getPlayer() const { return _player; }
    const std::vector<Character*>& getAliveEnemies() const { return _aliveEnemies; }
    int getWaveIndex() const { return _waveIndex; }
    int getWaveCount() const { return static_cast<int>(_waves.size()); }
    int getArrowCount() const { return _arrowCount; }
    bool isGameOver() const { return _gameOver; }
    bool isReviveTaken() const { return _reviveTaken; }
    float getBattleTime() const { return _battleTime; }
    engine::Node* getWorldNode() const { return _worldNode; }
    GamePhysicsWorld* getPhysicsWorld() const { return _physicsWorld.get(); }
    // The skill button of an item (null when the screen lacks it); price and count of the battle.
    ui::UIProgressBar* getSkillButton(SupportItem item) const;
    int getItemPrice(SupportItem item) const;
    int getItemCount(SupportItem item) const;

protected:
    GameLayer() = default;

private:
    // The screen's child of that name (null when the screen lacks it).
    ui::UIObject* findUI(const std::string& name) const;
    // Writes "%d" of n into a number field and lays the "fakeText" label over it.
    static void setNumber(ui::UIObject* field, int n);
    void showTutorialAtStart();
    void setTutorialStep(int step);
    void playBattleMusic();
    void spawnWave(int k);
    // True when the current stage cannot be built: says why (a log line, a message on screen) and
    // sets off for the menu on the next frame, the battle left unbuilt.
    bool refuseUnbuildableStage();
    void showBossWarning(int k);
    void onPlayerDied();
    // The out-of-arrows loss is called off when arrows, gold or gems came in that let the
    // player shoot or buy arrows again.
    void cancelOutOfArrowsLoss();
    // Forgets a drag in progress: no tracked finger, no dots, the bow lowered.
    void abandonDrag();
    // The first step's hint: its box, "holdTutorial" and the hand.
    void showHoldHint();
    void showLosePopup();
    void showWinResult();
    // The rating prompt over the won battle; the win popup at once when the battle's UI package lacks it.
    void showRatingPromptOrWinPopup();
    void pushWinPopup(bool allowInterstitial);
    void pushPausePopup();
    void hideResultPanels();
    // The battle's experience goes to the level once, whichever way the battle ends.
    void awardExperience();
    // One line of the battle summary in the log, at the moment its result popup opens.
    void logSummary(const char* outcome) const;
    void showItemTexts(ui::UIProgressBar* button, SupportItem item);
    void startCooldown(ui::UIProgressBar* button, SupportItem item);

    std::unique_ptr<GamePhysicsWorld> _physicsWorld;
    Character* _player = nullptr;  // a child of the world node
    int _trackedTouchId = -1;
    engine::Vec2 _dragStart;  // engine points; (0, 0) without a drag
    std::vector<engine::ValueVector> _waves;
    std::vector<Character*> _aliveEnemies;  // not owned
    PlayerController* _playerController = nullptr;
    PlayerConfig* _playerConfig = nullptr;
    PlayerPhysics* _playerPhysics = nullptr;
    PlayerState* _playerState = nullptr;
    bool _guideLineBoost = false;
    bool _reviveTaken = false;
    bool _gameOver = false;
    bool _unbuilt = false;  // the stage could not be built: nothing of the battle was made
    int _waveIndex = 0;
    int _arrowCount = 0;
    ui::UIObject* _pauseButton = nullptr;
    ui::UIObject* _touchArea = nullptr;  // retained; its handlers call this layer
    ui::UIObject* _tutorialBox = nullptr;
    ui::UIObject* _tutorialText = nullptr;
    engine::Button* _skipTutorialButton = nullptr;  // only while the tutorial runs
    engine::Node* _worldNode = nullptr;
    int _goldEarned = 0;
    int _gemsEarned = 0;
    int _expGained = 0;
    int _goldAtStart = 0;
    int _gemsAtStart = 0;
    std::map<SupportItem, int> _prices;
    std::map<SupportItem, int> _counts;
    float _battleTime = 0.0f;  // seconds of play
    std::array<int, kSupportItemCount> _itemUses{};
    std::array<ui::UIProgressBar*, kSupportItemCount> _skillButtons{};
    std::array<SupportItemInfo, kSupportItemCount> _itemInfos{};
    ui::UIObject* _arrowText = nullptr;
    ui::UIObject* _goldText = nullptr;
    ui::UIObject* _gemText = nullptr;
    ui::UIObject* _hand = nullptr;
    int _tutorialStep = 0;          // the saved tutorial step, kept in step with the save
    bool _won = false;              // winGame ran: no death offer nor loss from here on
    bool _losing = false;           // loseGame ran: a second call changes nothing
    bool _outOfArrowsLoss = false;  // the pending loss is the empty quiver's, not a death's
    bool _expAwarded = false;
    bool _winPopupShown = false;  // the won battle's one win popup is open (or could not be made)
};
