// The main menu between battles: the player's level, experience, gold, gems and skill points; the
// ways to the next stage, a replay, the armory, shop, skill tree, arena, daily reward, rating,
// settings and more games; the promo packs with their daily timer; the free-gem offer; the coin and
// gem flights when currency arrives; the archer walking the path; the first-run tutorial's steps in
// the menu; and the back key's quit question.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/app/BaseLayer.h"
#include "game/app/EventHandler.h"

namespace skeleton {
class SkeletonNode;
}
namespace ui {
class UIComponent;
class UIList;
class UIObject;
class UIProgressBar;
}  // namespace ui

class MainLayer : public BaseLayer, public EventHandler {
public:
    // From this tutorial step on the menu runs no tutorial step of its own.
    static constexpr int kTutorialMenuDone = 16;
    // The step the tutorial ends at (finished).
    static constexpr int kTutorialFinished = 17;
    // Free gems a day at most, and the seconds between two looks at whether an offer is ready (the
    // second after a claim).
    static constexpr int kMostFreeGemsPerDay = 20;
    static constexpr float kFreeGemCheckSeconds = 60.0f;
    static constexpr float kFreeGemRecheckSeconds = 20.0f;
    // Seconds between the archer's idle choices.
    static constexpr float kIdleChoiceSeconds = 60.0f;
    // The archer's walk: points per 1/60 s frame, negative walks right (x falls by the speed).
    static constexpr float kArcherStartSpeed = -1.0f;
    // How close to the right edge the archer turns back, points.
    static constexpr float kArcherRightMargin = 100.0f;
    // Seconds a coin or gem takes to fly to its button.
    static constexpr float kFlightSeconds = 0.3f;
    // Seconds between a tap and the screen it opens (the daily reward, an advertisement).
    static constexpr float kOpenDelay = 0.1f;

    static MainLayer* create();
    ~MainLayer() override;

    std::string getSceneName() const override { return "MainScene"; }
    bool isBannerEnabled() const override { return false; }
    // The quit question (after an interstitial); ignored during the tutorial and while currency
    // flies. Always consumed.
    bool onBackPressed() override;
    void handleEvent(kel::Event* event) override;
    // Each time the menu is the running screen again: the tutorial step is read afresh and the
    // tutorial may take its next step.
    void onEnter() override;
    void update(float dt) override;

    // Writes every text and number from the save, hides the holders and starts the archer again.
    void onRefresh();
    // Fills the promo list from the shop's packs on sale.
    void initListPromo();

    // --- What the buttons do (their taps call these) -------------------------------------------
    void onArmoryButton();
    void onShopButton();
    void onSkillButton();
    void onArenaButton();
    void onSurvivalButton();
    void onDailyButton();
    void onRateButton();
    void onSettingButton();
    void onMoreButton();
    void onGoldButton();
    void onGemButton();
    void onNextButton();
    void onReplayButton();
    void onFreeGemButton();
    void onPromo(const std::string& packName);
    void onUpArrow();
    void onDownArrow();

    // --- What the screen shows (tests and the autoplay) ----------------------------------------
    // A main action may start only while this holds; the action clears it and its end sets it.
    bool isClickable() const { return _clickable; }
    // The tutorial step as the menu last read it.
    int getTutorialStep() const { return _tutorialStep; }
    // Seconds until the daily promo pack is on sale again (0: nothing waits).
    int getTimeRemain() const { return _timeRemain; }
    int getFreeGemsToday() const { return _freeGemsToday; }
    // The pack names of the promo list, in list order.
    const std::vector<std::string>& getPromoNames() const { return _promoNames; }
    // Coin and gem flights under way.
    int getFlightCount() const { return _flights; }
    skeleton::SkeletonNode* getArcher() const { return _archer; }
    bool isArcherMoving() const { return _archerMoving; }
    // Points per 1/60 s frame; negative walks right.
    float getArcherSpeed() const { return _archerSpeed; }
    // The press effect over the pressed main button (hidden while none plays); null without it.
    skeleton::SkeletonNode* getPressEffect() const { return _pressEffect; }
    ui::UIObject* child(const std::string& name) const;

protected:
    MainLayer() = default;
    bool init() override;

private:
    // --- Building and texts (MainLayer.cpp) -----------------------------------------------------
    ui::UIObject* find(const char* name) const;
    void findChildren();
    void bindButtons();
    void addSkeletons();
    void addParticles();
    // Runs `action` on this layer's next frame (a way out replaces this layer, which must not happen
    // while a handler it owns runs); a second request under the same key waits for the first.
    void nextFrame(const std::string& key, std::function<void()> action);
    // Where the centre of `object` is in the node space of `holder`'s display node (origin bottom
    // left), points.
    static engine::Vec2 centreIn(const ui::UIObject* object, const ui::UIObject* holder);

    // --- Buttons and their press effect (MainLayerButtons.cpp) ----------------------------------
    struct MainButton;
    // Starts a main button's action: the flag, its sound and report, the tutorial step, and the
    // press effect over the button; `atEnd` runs when the effect has played.
    void pressMain(ui::UIObject* button, const MainButton& what, std::function<void()> atEnd);
    void hidePressEffect();
    void replaceBy(BaseLayer* screen, const char* what);
    void pushOver(BaseLayer* screen, const char* what);
    // A popup a main button opens over the menu once its effect has played; the menu answers again.
    void openOver(BaseLayer* screen, const char* what);
    // The next and replay buttons' way into battle: the battle's loading screen on the next frame.
    void toBattle();

    // --- Free gems (MainLayerFreeGems.cpp) ------------------------------------------------------
    void setUpFreeGems();
    // Plays "actice" and lets the button be touched when an offer is ready, else "inactive".
    void checkFreeGems();
    void startFreeGemChecks(float interval);
    void onFreeGemVideo(bool earned);
    void showGemGain(int gems);

    // --- The promo list (MainLayerPromo.cpp) ----------------------------------------------------
    void bindPromoArrows();
    // One cell per pack on sale: waiting ones greyed under the countdown.
    void fillPromoCell(ui::UIObject* cell, const std::string& name, int waitSeconds);
    // Once a second: the countdown written into every waiting cell; at 0 they are on sale again.
    void tickPromoTimer();
    void setPromoCellOnSale(ui::UIObject* cell, bool onSale);

    // --- The idle archer (MainLayerArcher.cpp) --------------------------------------------------
    void placeArcher();
    // Stops, draws the bow ("drag2" once, then with `thenDraw` "drag" once), then walks on.
    void drawBow(bool thenDraw, float nudge);
    void walk();
    void turnArcher();
    void updateArcher(float dt);
    void chooseIdle();

    // --- Coin and gem flights, events (MainLayerFlights.cpp) -------------------------------------
    void showHolders(bool visible);
    // `skeletonName` plays "animation" at the centre of `holder`, flies to `button` playing
    // "animation2", then `landed` runs; false when the skeleton cannot play.
    bool startFlight(const char* skeletonName, ui::UIObject* holder, ui::UIObject* button,
                     std::function<void()> landed);
    void flyCurrency(bool gems, bool touchFlag);
    void onPackPurchased();
    // The success message that answered with PACK_PURCHASED, when it is the top layer.
    void popSuccessMessage();

    // --- Per-frame checks (MainLayerFrame.cpp) ---------------------------------------------------
    void checkDailyAndTutorial(float dt);
    void openDailyReward();

    // --- Tutorial steps (MainLayerTutorial.cpp) --------------------------------------------------
    void runTutorialStep();
    void pushGuide(int kind);
    void giveSupportItem(const char* shopItem, int step);
    void onTutorialClosed();

    // The screen and its children.
    ui::UIComponent* _view = nullptr;
    ui::UIObject* _armoryButton = nullptr;
    ui::UIObject* _shopButton = nullptr;
    ui::UIObject* _skillButton = nullptr;
    ui::UIObject* _arenaButton = nullptr;
    ui::UIObject* _survivalButton = nullptr;
    ui::UIObject* _dailyButton = nullptr;
    ui::UIObject* _rateButton = nullptr;
    ui::UIObject* _moreButton = nullptr;
    ui::UIObject* _settingButton = nullptr;
    ui::UIObject* _replayButton = nullptr;
    ui::UIObject* _replayLabel = nullptr;
    ui::UIObject* _nextButton = nullptr;
    ui::UIObject* _nextLabel = nullptr;
    ui::UIObject* _goldButton = nullptr;
    ui::UIObject* _gemButton = nullptr;
    ui::UIProgressBar* _levelBar = nullptr;
    ui::UIObject* _lvlLabel = nullptr;
    ui::UIObject* _animGold = nullptr;
    ui::UIObject* _animGem = nullptr;
    ui::UIObject* _blockTouch = nullptr;
    ui::UIList* _promoList = nullptr;
    ui::UIObject* _upArrow = nullptr;
    ui::UIObject* _downArrow = nullptr;
    ui::UIObject* _freeCoin = nullptr;
    ui::UIObject* _archerHolder = nullptr;  // "animation"

    // Skeletons (children of the screen's nodes; null when they do not load).
    skeleton::SkeletonNode* _pressEffect = nullptr;
    skeleton::SkeletonNode* _nextEffect = nullptr;
    skeleton::SkeletonNode* _freeGemEffect = nullptr;
    skeleton::SkeletonNode* _archer = nullptr;

    bool _clickable = true;
    bool _leaving = false;       // a way out of the menu is under way
    int _tutorialStepSent = -1;  // the step the tutorial last took in this visit (-1: none yet)
    int _tutorialStep = 0;       // the copy read on entering
    int _freeGemsToday = 0;
    bool _freeGemVideoPending = false;  // from the tap until the advertisement closes
    bool _freeGemReady = false;         // the offer button shows "actice"
    int _timeRemain = 0;
    float _dailyCheckWait = 0.0f;  // seconds until the daily reward is looked at again
    bool _dailyDue = false;        // the daily reward's answer at the last look
    std::string _lastPromoName;
    std::vector<std::string> _promoNames;
    std::vector<int> _waitingPromoCells;  // list indexes of the packs under the countdown
    int _flights = 0;

    // The idle archer.
    float _archerSpeed = kArcherStartSpeed;
    int _archerFacing = 180;  // degrees; +180 at every turn
    bool _archerMoving = false;
    float _idleSeconds = 0.0f;
};
