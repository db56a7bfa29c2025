/*
 * Puts the tutorial's skip question on a layer stack over the battle and answers it by tap, direct
 * call or back key. Each outcome is read from the saved tutorial step, the recorded event posts
 * and the scene names left on the stack. A yes writes the step at once but posts its event only
 * after a delay, so frames must run between the answer and the check. The last test repeats the
 * yes path on a second fixture, which shares none of this class's setup.
 */
#include "game/screens/SkipPopup.h"

#include "game/screens/PopupFail.h"
#include "platform/engine/Button.h"
#include "platform/engine/EventKeyboard.h"
#include "tests/game/screens/PopupTestScene.h"
#include "tests/support/ReportMatch.h"

namespace popups {
namespace {

class SkipPopupTest : public PopupScene {
protected:
    void SetUp() override {
        PopupScene::SetUp();
        // An unfinished step, different from the 17 that a yes writes, so a kept tutorial and a
        // finished one can be told apart.
        SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, 9);
    }
    SkipPopup* open() {
        SkipPopup* popup = SkipPopup::create();
        EXPECT_NE(popup, nullptr);
        layers()->pushLayer(popup);
        frames(1);
        return popup;
    }
    // The titled engine button laid over a plain button of the package.
    static engine::Button* engineButton(BaseLayer* popup, const std::string& name) {
        // Looks only at direct children of the art's display node and returns the first engine
        // button. Null means either no such child or no button on it.
        ui::UIObject* art = child(popup, name);
        if (!art) return nullptr;
        for (engine::Node* node : art->getDisplayNode()->getChildren()) {
            if (auto* button = dynamic_cast<engine::Button*>(node)) return button;
        }
        return nullptr;
    }
    // Counts the posts instead of looking for one, so an event sent twice fails the tests too.
    size_t skips() const {
        return static_cast<size_t>(
            std::count_if(events.posts.begin(), events.posts.end(),
                          [](const auto& post) { return post.first == EventId::TUTORIAL_SKIPPED; }));
    }
};

TEST_F(SkipPopupTest, LaysTitledEngineButtonsOverTheAnswers) {
    SkipPopup* popup = open();
    for (const char* name : {"yesButton", "noButton"}) {
        SCOPED_TRACE(name);
        engine::Button* button = engineButton(popup, name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getContentSize(), engine::Size(186, 81));
        EXPECT_EQ(button->getLocalZOrder(), 2);
        ui::UIObject* art = child(popup, name);
        // The position is relative to the art below, so half its width and height centres the
        // button.
        EXPECT_EQ(button->getPosition(), engine::Vec2(art->getWidth() / 2.0f, art->getHeight() / 2.0f));
    }
    EXPECT_EQ(engineButton(popup, "yesButton")->getTitleText(), "Yes");
    EXPECT_EQ(engineButton(popup, "noButton")->getTitleText(), "No");
}

TEST_F(SkipPopupTest, YesFinishesTheTutorialThenTellsTheScreensAndCloses) {
    SkipPopup* popup = open();
    tap(child(popup, "yesButton"));
    EXPECT_EQ(tutorialStep(), 17);
    EXPECT_PRED2(test_support::reportsMatch, reported("click_button_ev"),
                 std::vector<std::string>{"click_button_ev name=quit_yesButton"});
    EXPECT_EQ(skips(), 0u) << "the end of the tutorial reaches the screens 0.1 s later";
    popup->onYes();  // a second answer changes nothing
    popup->onNo();
    // Twice the 0.1 s delay: a second event scheduled by the repeated answers would have arrived
    // by now as well.
    run(0.2f);
    EXPECT_EQ(skips(), 1u);
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"}) << "only the popup goes";
}

TEST_F(SkipPopupTest, NoKeepsTheTutorialAndCloses) {
    SkipPopup* popup = open();
    tap(child(popup, "noButton"));
    EXPECT_EQ(tutorialStep(), 9);
    EXPECT_PRED2(test_support::reportsMatch, reported("click_button_ev"),
                 std::vector<std::string>{"click_button_ev name=quit_noButton"});
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"});
    // Well past the 0.1 s delay of a yes, so a skip event wrongly scheduled by the no would show
    // up here.
    run(0.5f);
    EXPECT_EQ(skips(), 0u);
}

TEST_F(SkipPopupTest, TheBackKeyIsNotConsumedAndThePopupGoesOnTheNextFrame) {
    SkipPopup* popup = open();
    EXPECT_FALSE(popup->onBackPressed());
    // Asked twice in one frame: the second call must not queue a second removal, which would take
    // the battle off the stack too.
    EXPECT_FALSE(popup->onBackPressed());
    EXPECT_EQ(stack(), (std::vector<std::string>{"InGame", "SkipPopup"}));
    frames(2);
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"}) << "one popup removed, the battle kept";
    EXPECT_EQ(tutorialStep(), 9);
}

TEST_F(SkipPopupTest, APopupThatIsNoLongerOnTopDoesNotPopWhatIs) {
    SkipPopup* popup = open();
    popup->onYes();
    // A message over it that keeps it running: its delayed end must close itself, not the message.
    layers()->pushLayer(PopupFail::create("not_enough_resource", false, EventId::NO_EVENT), false);
    run(0.3f);
    EXPECT_EQ(skips(), 1u);
    // The popup stays on the stack as well: its delayed end finds another layer on top and pops
    // nothing, though the event has gone out.
    EXPECT_EQ(stack(), (std::vector<std::string>{"InGame", "SkipPopup", "PopupFail"}));
}

}  // namespace
}  // namespace popups

namespace popups {
namespace {

using SkipPopupGameArtTest = GameArtPopupScene;

TEST_F(SkipPopupGameArtTest, TheGamesPopupSkipsThroughATouchOnItsEngineButton) {
    // This fixture does not derive from SkipPopupTest, so it has to save its own unfinished step.
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, 5);
    SkipPopup* popup = SkipPopup::create();
    layers()->pushLayer(popup);
    frames(1);
    ASSERT_NE(child(popup, "yesButton"), nullptr);
    ASSERT_NE(child(popup, "noButton"), nullptr);
    tap(child(popup, "yesButton"));
    run(0.2f);
    EXPECT_EQ(tutorialStep(), 17);
    // Compares the whole list, so any other event posted along the way fails the test.
    EXPECT_EQ(events.posts, (std::vector<std::pair<EventId, int>>{{EventId::TUTORIAL_SKIPPED, 0}}));
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"});
}

}  // namespace
}  // namespace popups
