/*
 * Checks two small menu popups and the toast message. The quit question and the arena notice are
 * both closed by a button, by a tap on the backdrop or by the back key. The button and the
 * backdrop act within the tap and share one report, while the back key waits for a later frame and
 * reports nothing. The toast test follows a message through its fades by running the clock in
 * steps.
 */
#include "game/screens/ArenaScene.h"
#include "game/screens/QuitPopup.h"
#include "game/screens/Toast.h"
#include "platform/ui/UIRoot.h"
#include "tests/game/screens/MenuPopupScene.h"
#include "tests/support/ReportMatch.h"

namespace menu_popups {
namespace {

// A tap on a button, or for "pannel" on the backdrop beside the box in the middle.
void tapBeside(BaseLayer* layer, const std::string& way) {
    // The backdrop is tapped at a fixed point, which would not reveal that it is missing, so its
    // presence is asserted first.
    if (way == "pannel") {
        ASSERT_NE(MenuPopupScene::childOf(layer, "pannel"), nullptr);
        MenuPopupScene::tapAt(100.0f, 100.0f);
    } else {
        MenuPopupScene::tap(MenuPopupScene::childOf(layer, way));
    }
}

using QuitPopupTest = MenuPopupScene;

TEST_F(QuitPopupTest, YesEndsTheGame) {
    QuitPopup* popup = open(QuitPopup::create("quit_game"));
    EXPECT_EQ(textOf(child(popup, "detailText")), "Leave the meadow and quit the game?");
    EXPECT_EQ(textOf(child(popup, "yesButton")), "Yes");
    EXPECT_EQ(textOf(child(popup, "noButton")), "No");
    tap(child(popup, "yesButton"));
    // Ending is a state the director can be asked for, so the test goes on to read the report and
    // the click count.
    EXPECT_TRUE(director->isEnded());
    EXPECT_PRED2(test_support::reportsMatch, reported("click_button_ev"),
                 std::vector<std::string>{"click_button_ev name=quit_yesButton"});
    EXPECT_EQ(clicks(), 1);
}

// No, a tap beside the question and the back key: the menu again, the game goes on.
TEST_F(QuitPopupTest, NoATapBesideTheQuestionAndTheBackKeyGoBackToTheMenu) {
    for (const char* way : {"noButton", "pannel", "back"}) {
        SCOPED_TRACE(way);
        reports.clear();
        QuitPopup* popup = open(QuitPopup::create("quit_game"));
        if (std::string(way) == "back") {
            // The key is sent twice in one frame: the popup must still be on top afterwards, and
            // the frames below must take away that popup alone.
            EXPECT_FALSE(popup->onBackPressed()) << "not consumed";
            EXPECT_FALSE(popup->onBackPressed());
            EXPECT_EQ(top(), "QuitPopup");
            frames(2);
            EXPECT_TRUE(reported("click_button_ev").empty());
        } else {
            tapBeside(popup, way);
            // The backdrop is reported under the name of the No button, so one expectation serves
            // both ways.
            EXPECT_PRED2(test_support::reportsMatch, reported("click_button_ev"),
                         std::vector<std::string>{"click_button_ev name=quit_noButton"});
        }
        EXPECT_EQ(stack(), std::vector<std::string>{""});
        EXPECT_FALSE(director->isEnded());
    }
    // A tap on the question's own box is not a tap beside it.
    QuitPopup* popup = open(QuitPopup::create("quit_game"));
    // 640 is the middle of the 1280 wide design, which puts the point inside the box.
    tapAt(640.0f, 230.0f);
    EXPECT_EQ(top(), "QuitPopup");
    // onNo closes at once, without a frame in between, as the next check shows.
    popup->onNo();
    EXPECT_EQ(stack(), std::vector<std::string>{""});
}

using ArenaSceneTest = MenuPopupScene;

TEST_F(ArenaSceneTest, TheNoticeSaysComingSoonAndEveryWayOutRefreshesTheMenu) {
    for (const char* way : {"okButton", "pannel", "back"}) {
        SCOPED_TRACE(way);
        reports.clear();
        // Posts pile up over the passes; without this the second way out would find two refreshes.
        events.posts.clear();
        ArenaScene* notice = open(ArenaScene::create());
        EXPECT_EQ(textOf(child(notice, "detailText")), "This mode is coming soon. Keep your bow ready!");
        EXPECT_EQ(textOf(child(notice, "okButton")), "OK");
        if (std::string(way) == "back") {
            // Unlike the quit question, the notice keeps the key to itself.
            EXPECT_TRUE(notice->onBackPressed()) << "consumed";
            EXPECT_TRUE(notice->onBackPressed());
            EXPECT_EQ(top(), "ArenaScene");
            frames(2);
            EXPECT_TRUE(reported("click_button_ev").empty());
        } else {
            tapBeside(notice, way);
            EXPECT_PRED2(test_support::reportsMatch, reported("click_button_ev"),
                         std::vector<std::string>{"click_button_ev name=arena_exitArena"});
        }
        EXPECT_EQ(stack(), std::vector<std::string>{""});
        // One refresh, even though the back way sends two keys.
        EXPECT_EQ(events.posts, std::vector<EventId>{EventId::WALLET_REFRESH});
    }
}

using ToastTest = MenuPopupScene;

TEST_F(ToastTest, AToastShowsAboveTheScreensFadesAndGoesAndANewOneReplacesIt) {
    ASSERT_NE(Toast::show("first"), nullptr);
    engine::Node* toast = Toast::show("second");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(Toast::currentText(), "second");
    int onScene = 0;
    // Counts the toast nodes directly under the scene by name; both show() calls ran without a
    // frame between them, so the first has to be gone already.
    for (engine::Node* node : scene->getChildren()) onScene += node->getName() == Toast::kNodeName ? 1 : 0;
    EXPECT_EQ(onScene, 1) << "the older message gives way";
    EXPECT_GT(toast->getLocalZOrder(),
              LayerManager::getInstance()->getUIRoot()->getDisplayNode()->getLocalZOrder());
    // The extra 0.05 seconds carry the clock past the end of the fade in, so the toast must be
    // fully opaque.
    run(Toast::kFadeSeconds + 0.05f);
    EXPECT_EQ(toast->getOpacity(), 255);
    // The fade and show times plus 0.05 seconds have now gone by; the toast must still exist, as
    // its fade out is not over.
    run(Toast::kShowSeconds);
    EXPECT_NE(Toast::current(), nullptr);
    // Together the three runs last two fades, the show time and 0.15 seconds less 0.05, which is
    // past the end of the toast.
    run(Toast::kFadeSeconds + 0.05f);
    EXPECT_EQ(Toast::current(), nullptr);
    EXPECT_EQ(Toast::currentText(), "");
}

}  // namespace
}  // namespace menu_popups
