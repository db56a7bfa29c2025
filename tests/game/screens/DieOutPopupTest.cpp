/*
 * Opens the popup of a fight that has stopped, either for a dead player (DIE) or an empty quiver
 * (OUT), over a layer named InGame. A test sets the wallet first, opens the popup, takes or
 * declines an offer, and then reads the results: the gold and gems left, the posted events, the
 * decisions given to the callback, the reports and the layer stack. Handlers are also called
 * directly, past the buttons, to show that they refuse by themselves. The last test repeats a
 * purchase on a fixture that uses the game's own art and texts.
 */
#include "game/screens/DieOutPopup.h"

#include "platform/engine/EventKeyboard.h"
#include "tests/game/screens/PopupTestScene.h"
#include "tests/support/ReportMatch.h"

namespace popups {
namespace {

class DieOutPopupTest : public PopupScene {
protected:
    // Set withDecision to false to open the popup with no callback, the case in which a revive has
    // to be posted as an event instead.
    DieOutPopup* open(DieOutType kind, bool withDecision = true) {
        DieOutPopup* popup = DieOutPopup::create(kind);
        EXPECT_NE(popup, nullptr);
        if (withDecision) popup->setDecisionCallback([this](bool revived) { decisions.push_back(revived); });
        layers()->pushLayer(popup);
        frames(1);
        return popup;
    }
    bool isOpen() const { return layers()->getLayerByName("DieOutPopup") != nullptr; }
    // Stage 0 never counts as a first death: these tests fight on a later one.
    static void onStage(int index) {
        StageManager::_singleton->latestStage = index;
        StageManager::_singleton->currentStage = index;
    }

    // One entry per answer, in order: true for a revive, false for a decline. An empty list means
    // the popup has not answered.
    std::vector<bool> decisions;
};

using Posts = std::vector<std::pair<EventId, int>>;

TEST_F(DieOutPopupTest, AffordabilityAtOpeningDisablesWhatTheWalletCannotPay) {
    struct Case {
        int gold, gems;
        bool gold50, fullQuiver, revive;
    };
    // The rows sit on both sides of each price: 49 and 50 gold for the arrows, 0 and 1 gem for the
    // quiver, 2 and 3 gems for the revive.
    const Case cases[] = {
        {49, 0, false, false, false},
        {50, 1, true, true, false},
        {50, 2, true, true, false},  // two gems: no revive, but a full quiver
        {500, 3, true, true, true},
    };
    for (const Case& c : cases) {
        // The wallet must be set before open(), as the buttons take their state from it at
        // opening.
        wallet(c.gold, c.gems);
        DieOutPopup* out = open(DieOutType::OUT);
        EXPECT_EQ(usable(child(out, "goldButton")), c.gold50) << c.gold << " gold";
        EXPECT_EQ(usable(child(out, "fullButton")), c.fullQuiver) << c.gems << " gems";
        layers()->popLayer();
        DieOutPopup* die = open(DieOutType::DIE);
        EXPECT_EQ(usable(child(die, "purchaseButton")), c.revive) << c.gems << " gems";
        EXPECT_TRUE(usable(child(die, "noButton")));
        layers()->popLayer();
    }
}

TEST_F(DieOutPopupTest, EachKindShowsItsPageTextsAndNeitherReportsTheDeathAgain) {
    wallet(500, 10);
    DieOutPopup* die = open(DieOutType::DIE);
    EXPECT_TRUE(child(die, "popupLabel")->isDisplayed());
    EXPECT_FALSE(child(die, "popupLabel2")->isDisplayed());
    EXPECT_EQ(child(die, "popupLabel")->getText(), "Save me!");
    EXPECT_EQ(child(die, "detailText")->getText(), "Revive and fight on");
    EXPECT_TRUE(child(die, "purchaseButton")->isDisplayed());
    EXPECT_TRUE(child(die, "adsButton")->isDisplayed());
    EXPECT_FALSE(child(die, "goldButton")->isDisplayed());
    EXPECT_TRUE(reported("player_died_ev").empty()) << "the battle reported the death as the player fell";
    layers()->popLayer();

    // Drops the reports of the first popup, so the last check speaks for the OUT popup alone.
    reports.clear();
    DieOutPopup* out = open(DieOutType::OUT);
    EXPECT_FALSE(child(out, "popupLabel")->isDisplayed());
    EXPECT_EQ(child(out, "popupLabel2")->getText(), "Out of arrows");
    EXPECT_EQ(child(out, "detailText")->getText(), "Buy more arrows");
    EXPECT_TRUE(child(out, "goldButton")->isDisplayed());
    EXPECT_FALSE(child(out, "adsButton")->isDisplayed());
    EXPECT_EQ(child(out, "goldButton")->getText(), "50 arrows");
    EXPECT_EQ(child(out, "fullButton")->getText(), "Full quiver");
    EXPECT_EQ(child(out, "noButton")->getText(), "No thanks");
    EXPECT_TRUE(reported("player_died_ev").empty());
}

TEST_F(DieOutPopupTest, FiftyArrowsCostFiftyGoldAndAFullQuiverOneGem) {
    wallet(120, 5);
    DieOutPopup* out = open(DieOutType::OUT);
    tap(child(out, "goldButton"));
    EXPECT_EQ(Commons::getCurrentGold(), 70);
    // The event's number is the count of arrows bought; a full quiver is posted as -1 instead of a
    // count, as the second purchase below shows.
    EXPECT_EQ(events.posts, (Posts{{EventId::ARROWS_CHANGED, 50}}));
    EXPECT_PRED2(test_support::reportsMatch, reported("buy_arrow"),
                 std::vector<std::string>{"buy_arrow ev_action=gold_click"});
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"});

    // Without this the list would still hold the 50 from the first purchase and the comparison
    // below would fail.
    events.posts.clear();
    out = open(DieOutType::OUT);
    tap(child(out, "fullButton"));
    EXPECT_EQ(Commons::getCurrentGem(), 4);
    EXPECT_EQ(Commons::getCurrentGold(), 70);
    EXPECT_EQ(events.posts, (Posts{{EventId::ARROWS_CHANGED, -1}}));
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"});
}

TEST_F(DieOutPopupTest, ADisabledOfferDoesNothing) {
    // One gold short of the 50 arrows and one gem short of a revive, yet enough for a full quiver
    // at one gem. So when onFull() does nothing on the DIE popup, the page is the reason and not
    // the price.
    wallet(49, 2);
    DieOutPopup* out = open(DieOutType::OUT);
    // The direct call gets past the disabled button, so the handler has to refuse too; the tap
    // then tries the same offer through the button.
    out->onGold();
    tap(child(out, "goldButton"));
    DieOutPopup* die = open(DieOutType::DIE);
    die->onPurchase();
    // Offers of the other page are not there to take either.
    die->onFull();
    EXPECT_EQ(Commons::getCurrentGold(), 49);
    EXPECT_EQ(Commons::getCurrentGem(), 2);
    EXPECT_TRUE(events.posts.empty());
    EXPECT_TRUE(decisions.empty());
    // Refused offers close nothing, so both popups are still stacked over the fight.
    EXPECT_EQ(stack(), (std::vector<std::string>{"InGame", "DieOutPopup", "DieOutPopup"}));
}

TEST_F(DieOutPopupTest, AnOfferTheWalletNoLongerCoversGivesNothing) {
    // The price was there at opening and is gone at the click (a purchase elsewhere): no free arrows.
    wallet(60, 3);
    DieOutPopup* out = open(DieOutType::OUT);
    // 60 gold covered the price of 50 at opening; the 30 left do not. The handler therefore has to
    // look at the wallet again when it runs.
    Commons::useGold(30);
    out->onGold();
    EXPECT_EQ(Commons::getCurrentGold(), 30);
    EXPECT_TRUE(events.posts.empty());
    // After the refusal the offer is switched off and the popup stays open, so the player can
    // still choose something else.
    EXPECT_FALSE(usable(child(out, "goldButton")));
    EXPECT_TRUE(isOpen());
    layers()->popLayer();

    DieOutPopup* die = open(DieOutType::DIE);
    // Takes the wallet from 3 gems to 2, one short of the revive.
    Commons::useGem(1);
    die->onPurchase();
    EXPECT_EQ(Commons::getCurrentGem(), 2);
    EXPECT_TRUE(decisions.empty());
    EXPECT_TRUE(events.posts.empty());
    EXPECT_TRUE(isOpen());
}

TEST_F(DieOutPopupTest, ARevivalByGemsAnswersTrueAndRefillsTheQuiver) {
    wallet(0, 7);
    onStage(4);
    DieOutPopup* die = open(DieOutType::DIE);
    tap(child(die, "purchaseButton"));
    EXPECT_EQ(decisions, std::vector<bool>{true});
    // A revive costs 3 gems: 7 - 3 = 4, which leaves enough for the second revive below.
    EXPECT_EQ(Commons::getCurrentGem(), 4);
    // PLAYER_REVIVE is absent here because the callback has already given the answer; the refill
    // is posted in both cases.
    EXPECT_EQ(events.posts, (Posts{{EventId::ARROWS_CHANGED, -1}}));
    EXPECT_PRED2(test_support::reportsMatch, reported("first_die"),
                 std::vector<std::string>{"first_die ev_action=gem_click"});
    EXPECT_FALSE(isOpen());

    // A second death on the same stage is not the first one.
    die = open(DieOutType::DIE);
    die->onPurchase();
    EXPECT_EQ(decisions, (std::vector<bool>{true, true}));
    // The reports were not cleared between the two deaths, so a count of 1 covers both.
    EXPECT_EQ(reported("first_die").size(), 1u);
}

TEST_F(DieOutPopupTest, RevivalByGemsWithNobodyToAnswerStillRevives) {
    // Gems are never spent for nothing: without the battle's answer the popup posts the revive.
    wallet(0, 3);
    DieOutPopup* die = open(DieOutType::DIE, /*withDecision=*/false);
    die->onPurchase();
    EXPECT_EQ(Commons::getCurrentGem(), 0);
    // The comparison includes the order: the revive is posted before the arrows.
    EXPECT_EQ(events.posts, (Posts{{EventId::PLAYER_REVIVE, 0}, {EventId::ARROWS_CHANGED, -1}}));
    EXPECT_FALSE(isOpen());
}

TEST_F(DieOutPopupTest, NoAndTheBackKeyDecline) {
    wallet(500, 10);
    onStage(6);
    DieOutPopup* die = open(DieOutType::DIE);
    tap(child(die, "noButton"));
    EXPECT_EQ(decisions, std::vector<bool>{false});
    EXPECT_PRED2(test_support::reportsMatch, reported("first_die"),
                 std::vector<std::string>{"first_die ev_action=no_click"});
    EXPECT_FALSE(isOpen());

    open(DieOutType::DIE);
    // Sends the press and the release through the dispatcher, as a real key would arrive. The pair
    // must add a single decline to the one from the tap.
    director->getEventDispatcher()->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    director->getEventDispatcher()->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(decisions, (std::vector<bool>{false, false}));
    EXPECT_FALSE(isOpen());

    // Out of arrows and declined: a report of its own, no answer to give.
    reports.clear();
    DieOutPopup* out = open(DieOutType::OUT, /*withDecision=*/false);
    // The first onNo() pops the popup, which would drop the stack's reference; this extra one
    // keeps the object alive for the second call.
    out->retain();  // as a click handler holds it while it runs
    out->onNo();
    out->onNo();  // twice: one report, one pop
    out->release();
    EXPECT_PRED2(test_support::reportsMatch, reported("buy_arrow"),
                 std::vector<std::string>{"buy_arrow ev_action=no_click"});
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"});
    EXPECT_TRUE(events.posts.empty());
    EXPECT_EQ(Commons::getCurrentGold(), 500);
}

TEST_F(DieOutPopupTest, WithAdvertisingOffTheVideoOfferStaysOff) {
    wallet(500, 10);
    DieOutPopup* die = open(DieOutType::DIE);
    EXPECT_FALSE(usable(child(die, "adsButton"))) << "checked at opening";
    run(2.5f);  // two of the one-second checks
    EXPECT_FALSE(usable(child(die, "adsButton")));
    // Calls the handler past the disabled button, then lets half a second pass so that a delayed
    // reward or answer would show up in the checks.
    die->onAds();
    run(0.5f);
    EXPECT_TRUE(events.posts.empty());
    EXPECT_TRUE(decisions.empty());
    EXPECT_TRUE(isOpen());
}

TEST_F(DieOutPopupTest, ABattleThatReplacesItselfInsideTheAnswerIsSafe) {
    // The battle may end the fight from the decision (a new stack): the popup must not touch
    // anything it lost, nor pop the new screen.
    wallet(0, 3);
    // Built by hand instead of through open(), because the callback has to replace the whole stack
    // rather than note the decision.
    DieOutPopup* die = DieOutPopup::create(DieOutType::DIE);
    die->setDecisionCallback([](bool) { layers()->setLayer(BattleStandIn::create()); });
    layers()->pushLayer(die);
    frames(1);
    die->onPurchase();
    // Runs on after the popup has lost its place, so that any work it left for a later frame would
    // happen before the checks.
    frames(2);
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"});
    // The refill is still posted although the callback has replaced the stack.
    EXPECT_EQ(events.posts, (Posts{{EventId::ARROWS_CHANGED, -1}}));
}

}  // namespace
}  // namespace popups

namespace popups {
namespace {

using DieOutPopupGameArtTest = GameArtPopupScene;

// Checks that the names the code looks up exist in the game's own layout, and that a touch reaches
// the button there.
TEST_F(DieOutPopupGameArtTest, TheGamesPopupSellsArrowsThroughATouch) {
    // Enough for the arrows (80 - 50 = 30) but without a gem, so the full quiver must be off while
    // the gold offer works.
    wallet(80, 0);
    DieOutPopup* out = DieOutPopup::create(DieOutType::OUT);
    layers()->pushLayer(out);
    frames(1);
    for (const char* name : {"popupLabel2", "detailText", "goldButton", "fullButton", "noButton"}) {
        EXPECT_NE(child(out, name), nullptr) << name;
    }
    EXPECT_FALSE(usable(child(out, "fullButton")));
    EXPECT_NE(child(out, "goldButton")->getText(), "arrows") << "the game's texts know the key";
    tap(child(out, "goldButton"));
    EXPECT_EQ(Commons::getCurrentGold(), 30);
    EXPECT_EQ(events.posts, (std::vector<std::pair<EventId, int>>{{EventId::ARROWS_CHANGED, 50}}));
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"});
}

}  // namespace
}  // namespace popups
