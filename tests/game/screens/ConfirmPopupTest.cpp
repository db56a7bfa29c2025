/*
 * Puts a yes/no question on the layer stack and answers it by tap, by direct call and by the back
 * key. A button's answer runs at once inside the tap, while the back key's answer waits for a
 * later frame, so much of the checking is about two answers meeting in one frame. The tests count
 * runs of the yes and no actions, click sounds and reports, then look at the stack to see who
 * closed the popup.
 */
#include "game/screens/ConfirmPopup.h"

#include "tests/game/screens/ShopTestScene.h"

namespace shop_screens {
namespace {

class ConfirmPopupTest : public ShopScene {
protected:
    // Leaves both actions unset, so a test sets them after opening. The returned pointer is good
    // until the layer is popped, since the pop frees the popup.
    ConfirmPopup* open(const std::string& text) {
        ConfirmPopup* question = ConfirmPopup::create(text);
        EXPECT_NE(question, nullptr);
        layers()->pushLayer(question);
        frames(1);
        return question;
    }
};

TEST_F(ConfirmPopupTest, ShowsTheTextAsGivenUnderYesAndNo) {
    ConfirmPopup* question = open("confirm_purchase 100%");
    EXPECT_EQ(child(question, "detailText")->getText(), "confirm_purchase 100%") << "not looked up again";
    EXPECT_EQ(part(child(question, "yesButton"), "title")->getText(), "Yes");
    EXPECT_EQ(part(child(question, "noButton"), "title")->getText(), "No");
}

TEST_F(ConfirmPopupTest, EachAnswerHidesThePopupAndRunsItsActionOnce) {
    struct Case {
        const char* button;
        const char* report;
        int yes, no;
    };
    for (const Case& c : {Case{"yesButton", "click_button_ev name=confirm_yesButton", 1, 0},
                          Case{"noButton", "click_button_ev name=confirm_noButton", 0, 1}}) {
        SCOPED_TRACE(c.button);
        reports.clear();
        // The sound count runs on across both rounds, so each round compares with its own starting
        // value; the reports are cleared instead.
        const int clicks = timesPlayed("sfx_click.mp3");
        ConfirmPopup* question = open("Buy?");
        int yes = 0, no = 0;
        bool hiddenWhenRun = false;
        question->setYesNoActionCallback(
            [&] {
                ++yes;
                hiddenWhenRun = !question->getUIComponent()->isVisible();
            },
            [&] {
                ++no;
                hiddenWhenRun = !question->getUIComponent()->isVisible();
            });
        ui::UIObject* button = child(question, c.button);
        tap(button);
        // Neither action pops the popup here, so it is still alive for these direct calls. After a
        // tap on no, for example, the counts must stay at yes 0 and no 1.
        question->onYes();  // a second answer in the same frame
        question->onNo();
        EXPECT_EQ(yes, c.yes);
        EXPECT_EQ(no, c.no);
        EXPECT_TRUE(hiddenWhenRun);
        EXPECT_EQ(timesPlayed("sfx_click.mp3"), clicks + 1);
        EXPECT_EQ(reportsWith(c.report), 1);
        // The answer hid the popup but left it on the stack; without this pop the next round would
        // open above it.
        layers()->popLayer();
    }
}

TEST_F(ConfirmPopupTest, AnAnswerThatPopsThePopupFreesItSafely) {
    ConfirmPopup* question = open("Buy?");
    int bought = 0;
    question->setYesNoActionCallback(
        [&] {
            layers()->popLayer();  // frees the popup and the action itself
            ++bought;
        },
        nullptr);
    tap(child(question, "yesButton"));
    frames(1);
    EXPECT_EQ(bought, 1);
    // The unnamed layer is the scene's own base, so one pop took place and not two.
    EXPECT_EQ(stack(), std::vector<std::string>{""});
}

TEST_F(ConfirmPopupTest, WithoutAnActionAButtonOnlyClicks) {
    ConfirmPopup* question = open("Buy?");
    tap(child(question, "noButton"));
    // With no action set the tap is still reported, but the popup neither hides nor leaves the
    // stack.
    EXPECT_TRUE(question->getUIComponent()->isVisible());
    EXPECT_EQ(top(), "ConfirmPopup");
    EXPECT_EQ(reportsWith("click_button_ev name=confirm_noButton"), 1);
}

TEST_F(ConfirmPopupTest, TheBackKeyIsConsumedAndAnswersNoOnTheNextFrame) {
    for (bool withNo : {true, false}) {
        SCOPED_TRACE(withNo ? "with a no action" : "without one");
        ConfirmPopup* question = open("Buy?");
        int yes = 0, no = 0;
        question->setYesNoActionCallback(
            [&] { ++yes; }, withNo ? std::function<void()>([&] {
                ++no;
                layers()->popLayer();  // the asking screen's no closes the question
            })
                                   : nullptr);
        const int clicks = timesPlayed("sfx_click.mp3");
        // Both presses return true and leave the popup on top, because the answer is put off to a
        // later frame.
        EXPECT_TRUE(question->onBackPressed());
        EXPECT_TRUE(question->onBackPressed());
        EXPECT_EQ(top(), "ConfirmPopup");
        frames(2);
        // With a no action, that action does the pop; without one, the popup closes itself. A
        // second pop from the second key would take the base layer too.
        EXPECT_EQ(stack(), std::vector<std::string>{""}) << "two keys close one popup";
        EXPECT_EQ(yes, 0);
        EXPECT_EQ(no, withNo ? 1 : 0) << "the back key is the player's no";
        EXPECT_EQ(timesPlayed("sfx_click.mp3"), clicks) << "without the click";
    }
}

TEST_F(ConfirmPopupTest, AButtonAnsweredBeforeTheBackKeyActsIsTheOnlyAnswer) {
    ConfirmPopup* question = open("Buy?");
    int yes = 0, no = 0;
    question->setYesNoActionCallback([&] { ++yes; }, [&] { ++no; });
    EXPECT_TRUE(question->onBackPressed());
    question->onYes();  // in the same frame, before the key's answer
    // Gives the pending back key answer time to run, so that no staying at 0 proves it was
    // dropped.
    frames(2);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    layers()->popLayer();
}

}  // namespace
}  // namespace shop_screens
