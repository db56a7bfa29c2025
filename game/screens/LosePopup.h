// The lose popup over a lost battle: what was earned, the tripling offer, and the ways on (menu,
// armory, replay); during the tutorial only the way the tutorial goes.
#pragma once

#include "game/screens/ResultPopup.h"

class LosePopup : public ResultPopup {
public:
    static LosePopup* create(const BattleSummary& summary);

    std::string getSceneName() const override { return "LoseScreen"; }

    void onMenu();
    void onArmory();
    void onReplay();
    void onAds();
    // What the rewarded video's completion runs: when earned (once), the tripling. Advertising is off
    // in this build, so tests drive the tripling through it.
    void onRewardedVideo(bool earned) override;

    // Side of the transparent engine buttons laid over the menu, armory and replay buttons, points.
    static constexpr float kHitAreaSize = 155.0f;

    // The transparent engine buttons over "menuButton", "armoryButton" and "replayButton"; null when
    // the package lacks that button.
    engine::Button* getMenuHitArea() const { return _menuHit; }
    engine::Button* getArmoryHitArea() const { return _armoryHit; }
    engine::Button* getReplayHitArea() const { return _replayHit; }

    static int timeCountGoldLose;
    static int timeCountGemLose;
    static int bonusGoldLose;
    static int bonusGemLose;

protected:
    LosePopup() : ResultPopup(false, "LOSE", "lose") {}
    bool initWithSummary(const BattleSummary& summary);

private:
    void findChildren();
    void fillTexts();
    void setTutorialButtonsUsable(bool usable) override;
    engine::Button* addHitArea(ui::UIObject* button, void (LosePopup::*action)());

    ui::UIObject* _menuButton = nullptr;
    ui::UIObject* _armoryButton = nullptr;
    ui::UIObject* _replayButton = nullptr;
    ui::UIObject* _loseText = nullptr;
    engine::Button* _menuHit = nullptr;
    engine::Button* _armoryHit = nullptr;
    engine::Button* _replayHit = nullptr;
};
