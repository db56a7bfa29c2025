#include "game/screens/PopupFail.h"

#include "platform/engine/EventKeyboard.h"
#include "tests/game/screens/PopupTestScene.h"

namespace popups {
namespace {

class PopupFailTest : public PopupScene {
protected:
    PopupFail* open(EventId id) {
        PopupFail* popup = PopupFail::create("not_enough_resource", true, id);
        EXPECT_NE(popup, nullptr);
        layers()->pushLayer(popup);
        frames(1);
        return popup;
    }
};

TEST_F(PopupFailTest, ShowsTheTextOfItsKeyAndAnOkButton) {
    PopupFail* popup = open(EventId::NO_EVENT);
    EXPECT_EQ(popup->getKey(), "not_enough_resource");
    EXPECT_EQ(child(popup, "detailText")->getText(), "Not enough gold");
    EXPECT_EQ(child(popup, "okButton")->getText(), "OK");
}

TEST_F(PopupFailTest, WithNoEventOkPopsAtOnceAndTheBackKeyOnTheNextFrame) {
    PopupFail* popup = open(EventId::NO_EVENT);
    tap(child(popup, "okButton"));
    // No frame runs between the tap and this check, so OK has to pop within the touch dispatch
    // itself.
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"});

    popup = open(EventId::NO_EVENT);
    // Both keys fall in one frame, so the pop is still pending at the next check. A second pop
    // would take the battle away too.
    EXPECT_TRUE(popup->onBackPressed());
    EXPECT_TRUE(popup->onBackPressed());
    EXPECT_EQ(stack(), (std::vector<std::string>{"InGame", "PopupFail"}));
    frames(2);
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"}) << "two keys in a frame pop one popup";
    EXPECT_TRUE(events.posts.empty());
}

TEST_F(PopupFailTest, WithAnEventOkAndBackPostItOnTheNextFrameForTheOpenerToClose) {
    // The screen that opened the popup reacts to the event by closing it.
    events.onPost = [](EventId) { layers()->popLayer(); };
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "ok");
        events.posts.clear();
        PopupFail* popup = open(EventId::PACK_PURCHASED);
        if (back) {
            EXPECT_TRUE(popup->onBackPressed());
        } else {
            tap(child(popup, "okButton"));
            popup->onOk();  // a second OK in the same frame
        }
        EXPECT_TRUE(events.posts.empty()) << "not in the frame of the click";
        EXPECT_EQ(stack(), (std::vector<std::string>{"InGame", "PopupFail"}));
        frames(2);
        // The 0 is what EventLog notes for an event without payload.
        EXPECT_EQ(events.posts, (std::vector<std::pair<EventId, int>>{{EventId::PACK_PURCHASED, 0}}));
        EXPECT_EQ(stack(), std::vector<std::string>{"InGame"});
    }
}

}  // namespace
}  // namespace popups

namespace popups {
namespace {

using PopupFailGameArtTest = GameArtPopupScene;

TEST_F(PopupFailGameArtTest, TheGamesPopupClosesThroughATouchOnOk) {
    PopupFail* popup = PopupFail::create("not_enough_resource", false, EventId::NO_EVENT);
    layers()->pushLayer(popup);
    frames(1);
    ASSERT_NE(child(popup, "detailText"), nullptr);
    // The wording is left open; the raw key must not show.
    EXPECT_NE(child(popup, "detailText")->getText(), "not_enough_resource");
    tap(child(popup, "okButton"));
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"});
}

}  // namespace
}  // namespace popups
