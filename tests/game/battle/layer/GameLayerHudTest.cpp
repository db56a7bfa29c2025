// The battle's buttons and numbers: item prices doubling per purchase, the last held unit turning
// its button to the price, the uses counted for the summary, pausing that stops the battle's time
// and cooldowns, events without an amount, the rating branch of a win, and the skill hint (step 16).
#include "game/app/BroadcastEvent.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/meta/InventoryManager.h"
#include "game/screens/PausePopup.h"
#include "tests/game/battle/layer/BattleLayerScene.h"

namespace battle_layer {
namespace {

using engine::Vec2;

// Each test runs the battle through clicks, events and timed frames, then reads labels, gold and
// the battle summary. A test may start several battles in a row, so gold, inventory and saved
// settings carry over between them unless the test resets them.
class GameLayerHud : public BattleLayerScene {
protected:
    void SetUp() override {
        BattleLayerScene::SetUp();
        // A held unit is spent before gold, so leftovers would hide the price paths. The loop ends
        // only because useItem lowers the quantity it tests.
        InventoryManager* inventory = InventoryManager::getInstance();
        for (int i = 0; i < kSupportItemCount; ++i) {
            while (inventory->getItemQuantity(static_cast<SupportItem>(i)) > 0)
                inventory->useItem(static_cast<SupportItem>(i));
        }
    }
    // Starts a new battle on each call, with hit points so high that enemy shots can't end a long
    // run. State that must be in place at the start, such as gold, items, stage or tutorial step,
    // is set before this call.
    GameLayer* begin() {
        GameLayer* battle = startBattle();
        battle->getPlayer()->getComponent<PlayerConfig>()->setHp(1000000);
        return battle;
    }
    // Gives null when the battle has no button for the item, so a missing button isn't
    // dereferenced here.
    static ui::UIObject* part(GameLayer* battle, SupportItem item, const std::string& name) {
        ui::UIProgressBar* button = battle->getSkillButton(item);
        return button != nullptr ? button->getChild(name) : nullptr;
    }
    // The pause button's middle (engine points): the fixture places it at (1190, 10), 80 x 80.
    static constexpr Vec2 kPauseButton{1230.0f, 670.0f};
};

TEST_F(GameLayerHud, BuyingTwiceDoublesThePriceAndCountsTheUses) {
    GameLayer* battle = begin();
    EXPECT_EQ(battle->getItemPrice(SupportItem::HEAL), 100);
    EXPECT_EQ(labelOver(part(battle, SupportItem::HEAL, "priceText")), "100");
    // Read after the battle has started, so the differences below come from the clicks alone.
    const int gold = Commons::getCurrentGold();
    battle->clickSkill(SupportItem::HEAL);
    EXPECT_EQ(Commons::getCurrentGold(), gold - 100);
    EXPECT_EQ(textOf(hud(*battle, "goldText")), std::to_string(gold - 100));
    // Cooling down (10 s): a click does nothing.
    battle->clickSkill(SupportItem::HEAL);
    EXPECT_EQ(Commons::getCurrentGold(), gold - 100);
    // Just past the 10 s cooldown, so the next click is accepted.
    run(10.2f);
    EXPECT_TRUE(battle->getSkillButton(SupportItem::HEAL)->isTouchable());
    battle->clickSkill(SupportItem::HEAL);
    // The second purchase costs 200, so 100 + 200 = 300 gold is gone, and the button now offers
    // the third unit at 400.
    EXPECT_EQ(Commons::getCurrentGold(), gold - 300);
    EXPECT_EQ(textOf(part(battle, SupportItem::HEAL, "priceText")), "400");
    EXPECT_EQ(labelOver(part(battle, SupportItem::HEAL, "priceText")), "400");
    // Three clicks but two uses: the one refused during the cooldown isn't counted.
    EXPECT_EQ(battle->getBattleSummary().itemUses[0], 2);

    // The next battle starts again at the configured price.
    GameLayer* next = begin();
    // The doubling and the use counts belong to one battle; neither is carried into the next.
    EXPECT_EQ(next->getItemPrice(SupportItem::HEAL), 100);
    EXPECT_EQ(next->getBattleSummary().itemUses[0], 0);
}

TEST_F(GameLayerHud, ItemNeitherHeldNorAffordableIsGrayedAndSpendsNothing) {
    Commons::useGold(Commons::getCurrentGold() - 120);  // enough for heal (100) only
    GameLayer* battle = begin();
    ui::UIProgressBar* attack = battle->getSkillButton(SupportItem::ATTACK);  // 200 gold
    EXPECT_TRUE(attack->isGrayed());
    EXPECT_FALSE(attack->isTouchable());
    // Called directly, this gets past the button's untouchable state, so the click itself has to
    // refuse an item that can't be paid for.
    battle->clickSkill(SupportItem::ATTACK);
    EXPECT_EQ(Commons::getCurrentGold(), 120);
    EXPECT_EQ(battle->getBattleSummary().itemUses[2], 0);
    // Gold gained in battle makes it affordable.
    int gain = 100;
    // 120 + 100 = 220 covers the price of 200, and the event alone must refresh the button, with
    // no frame run in between.
    sendEvent(EventId::GOLD_GAINED, &gain);
    EXPECT_FALSE(attack->isGrayed());
    EXPECT_TRUE(attack->isTouchable());
}

TEST_F(GameLayerHud, LastHeldUnitTurnsTheButtonToItsPriceOrHidesIt) {
    // Added before the battle starts, so the buttons come up showing a count instead of a price.
    InventoryManager::getInstance()->addItem(SupportItem::BLOCK, 1);
    InventoryManager::getInstance()->addItem(SupportItem::HOLY_WATER, 1);
    GameLayer* battle = begin();
    EXPECT_EQ(labelOver(part(battle, SupportItem::BLOCK, "quantity")), "1");
    EXPECT_FALSE(part(battle, SupportItem::BLOCK, "price")->isVisible());
    const int gold = Commons::getCurrentGold();
    battle->clickSkill(SupportItem::BLOCK);
    EXPECT_EQ(Commons::getCurrentGold(), gold) << "a held unit is used, not bought";
    EXPECT_EQ(InventoryManager::getInstance()->getItemQuantity(SupportItem::BLOCK), 0);
    EXPECT_FALSE(part(battle, SupportItem::BLOCK, "quantity")->isVisible());
    EXPECT_TRUE(part(battle, SupportItem::BLOCK, "price")->isVisible());
    EXPECT_EQ(labelOver(part(battle, SupportItem::BLOCK, "priceText")), "150");

    // Not sold in battle: the count shows 0 and the button goes when its cooldown (30 s) ends.
    ui::UIProgressBar* holy = battle->getSkillButton(SupportItem::HOLY_WATER);
    EXPECT_TRUE(holy->isVisible());
    battle->clickSkill(SupportItem::HOLY_WATER);
    EXPECT_EQ(labelOver(part(battle, SupportItem::HOLY_WATER, "quantity")), "0");
    // 29 s and then 1.2 s straddle the end of the 30 s cooldown: still visible at 29, gone by
    // 30.2.
    run(29.0f);
    EXPECT_TRUE(holy->isVisible());
    run(1.2f);
    EXPECT_FALSE(holy->isVisible());
    // Using a held unit counts as a use just as a bought one does.
    EXPECT_EQ(battle->getBattleSummary().itemUses[1], 1);
    EXPECT_EQ(battle->getBattleSummary().itemUses[4], 1);
}

TEST_F(GameLayerHud, PauseStopsTheBattleTimeAndCooldownsUntilResumed) {
    GameLayer* battle = begin();
    // Starts a cooldown, so there is a moving shade value for the pause to stop.
    battle->clickSkill(SupportItem::HEAL);
    run(1.0f);
    press(0, kPauseButton);
    lift(0, kPauseButton);
    frames(1);
    ASSERT_EQ(top(), "PauseScene");
    // Noted once the popup is on top, so the frame that opened it doesn't disturb the exact
    // comparisons.
    const float time = battle->getBattleTime();
    const double shade = battle->getSkillButton(SupportItem::HEAL)->getValue();
    run(3.0f);
    EXPECT_FLOAT_EQ(battle->getBattleTime(), time);
    EXPECT_DOUBLE_EQ(battle->getSkillButton(SupportItem::HEAL)->getValue(), shade);
    dynamic_cast<PausePopup*>(layers()->getTopLayer())->onResume();
    run(1.0f);
    EXPECT_EQ(top(), "InGame");
    // Only half of the resumed second is demanded, which leaves slack for the popup to close.
    EXPECT_GT(battle->getBattleTime(), time + 0.5f);
    EXPECT_LT(battle->getSkillButton(SupportItem::HEAL)->getValue(), shade);
}

TEST_F(GameLayerHud, EventsWithoutAnAmountGainNothing) {
    GameLayer* battle = begin();
    const int gold = Commons::getCurrentGold();
    const int gems = Commons::getCurrentGem();
    // The log is compared with its length here, not with zero, so earlier warnings don't matter.
    const size_t logged = warnings.size();
    for (EventId id :
         {EventId::GOLD_GAINED, EventId::GEMS_GAINED, EventId::EXP_GAINED, EventId::DEBUG_NUMBER}) {
        sendEvent(id, nullptr);
    }
    EXPECT_EQ(Commons::getCurrentGold(), gold);
    EXPECT_EQ(Commons::getCurrentGem(), gems);
    EXPECT_EQ(battle->getBattleSummary().goldEarned, 0);
    EXPECT_EQ(battle->getBattleSummary().gemsEarned, 0);
    EXPECT_EQ(warnings.size(), logged);
    // With an amount they count.
    int five = 5;
    sendEvent(EventId::GOLD_GAINED, &five);
    sendEvent(EventId::GEMS_GAINED, &five);
    EXPECT_EQ(Commons::getCurrentGold(), gold + 5);
    EXPECT_EQ(textOf(hud(*battle, "gemText")), std::to_string(gems + 5));
    EXPECT_EQ(battle->getBattleSummary().goldEarned, 5);
}

// With show_rate at 1, the distance from stage_rate decides: 14 - 4 = 10 stages asks again, 5 - 4
// = 1 doesn't. A stored -1 stops the prompt even at index 4.
TEST_F(GameLayerHud, WinAsksForARatingFromStageIndexFour) {
    struct Case {
        int stage;
        int showRate;  // -2: not stored
        int stageRate;
        bool delayed;  // the rating prompt's place: the win popup 0.6 s later
    } cases[] = {
        {3, -2, 0, false}, {4, -2, 0, true}, {4, -1, 0, false}, {14, 1, 4, true}, {5, 1, 4, false},
    };
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    for (const Case& c : cases) {
        // Settings outlive a battle, and a first prompt writes show_rate itself, so each case
        // clears both keys.
        settings->deleteValueForKey("show_rate");
        settings->deleteValueForKey("stage_rate");
        if (c.showRate != -2) settings->setIntegerForKey("show_rate", c.showRate);
        if (c.stageRate != 0) settings->setIntegerForKey("stage_rate", c.stageRate);
        useMap("no_waves.tmx", c.stage);
        begin();
        // A stage without waves is won at once and its popup is due after 3 s. A delayed case is
        // still in the battle at 3.1 s and shows the popup by 3.7 s.
        run(3.1f);
        EXPECT_EQ(top(), c.delayed ? "InGame" : "WinScreen") << "stage index " << c.stage;
        run(0.6f);
        EXPECT_EQ(top(), "WinScreen") << "stage index " << c.stage;
        if (c.showRate == -2) {
            // The first prompt stores 1; at stage index 3 nothing is written, so the read falls
            // back to 0.
            EXPECT_EQ(settings->getIntegerForKey("show_rate", 0), c.stage >= 4 ? 1 : 0);
        }
    }
}

// Below 100 the rows follow the parity of stage / 10: 9 gives 0 and the first track, 35 gives 3
// and the second. Index 100 expects the second track although 100 / 10 is even, so parity alone
// doesn't satisfy this table.
TEST_F(GameLayerHud, MusicAlternatesByTenStageBands) {
    const struct {
        int stage;
        const char* music;
    } cases[] = {{0, "sound/bgm_gameplay_1.mp3"},   {9, "sound/bgm_gameplay_1.mp3"},
                 {10, "sound/bgm_gameplay_2.mp3"},  {19, "sound/bgm_gameplay_2.mp3"},
                 {20, "sound/bgm_gameplay_1.mp3"},  {35, "sound/bgm_gameplay_2.mp3"},
                 {100, "sound/bgm_gameplay_2.mp3"}, {199, "sound/bgm_gameplay_2.mp3"},
                 {200, "sound/bgm_gameplay_1.mp3"}};
    for (const auto& c : cases) {
        useMap("no_waves.tmx", c.stage);
        begin();
        EXPECT_EQ(SoundUtils::getLastMusic(), c.music) << "stage index " << c.stage;
    }
}

TEST_F(GameLayerHud, SkillHintShowsOnceAtStepSixteen) {
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, 16);
    GameLayer* battle = begin();
    // The step is already stored as done while the hint still shows, which is why the next battle
    // doesn't repeat it.
    EXPECT_EQ(tutorialStep(), kTutorialDone);
    EXPECT_TRUE(hud(*battle, "pauseButton")->isVisible());
    EXPECT_TRUE(hud(*battle, "tutorialSkill")->isVisible());
    EXPECT_EQ(textOf(hud(*battle, "tutorialText")), "useSkillTutorial");
    EXPECT_TRUE(hud(*battle, "tutorialText")->isVisible());
    run(2.1f);
    EXPECT_FALSE(hud(*battle, "tutorialSkill")->isVisible());
    EXPECT_FALSE(hud(*battle, "tutorialText")->isVisible());
    GameLayer* next = begin();
    EXPECT_FALSE(hud(*next, "tutorialText")->isVisible());
    EXPECT_TRUE(hud(*next, "pauseButton")->isVisible());
}

TEST_F(GameLayerHud, WonOrLostBattleSellsNoItemAndOpensNoPause) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        GameLayer* battle = begin();
        if (won) {
            // Ends the battle directly; the checks follow within a frame, before any result popup
            // is due.
            battle->winGame();
        } else {
            battle->loseGame(true);
        }
        const int gold = Commons::getCurrentGold();
        battle->clickSkill(SupportItem::HEAL);
        EXPECT_EQ(Commons::getCurrentGold(), gold);
        EXPECT_EQ(battle->getBattleSummary().itemUses[0], 0);
        // Pause can be asked for by the back key or by the broadcast event, and a finished battle
        // must ignore both.
        battle->onBackPressed();
        BroadcastEvent::getInstance()->postEvent("show_pause");
        frames(1);
        EXPECT_EQ(top(), "InGame");
    }
}

}  // namespace
}  // namespace battle_layer
