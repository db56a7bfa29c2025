#include "game/screens/ShopPopup.h"

#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/Transition.h"
#include "tests/game/screens/ShopTestScene.h"

namespace shop_screens {
namespace {

class ShopPopupTest : public ShopScene {
protected:
    // Without a chest name the "key" entry is left out altogether rather than stored empty.
    static engine::ValueMap reward(const std::string& name, const std::string& chest = "") {
        engine::ValueMap map;
        map["name"] = engine::Value(name);
        if (!chest.empty()) map["key"] = engine::Value(chest);
        return map;
    }
    // Runs one frame after the push, so a popup that opens a chest is still busy when it is
    // returned.
    ShopPopup* open(const engine::ValueMap& map, int count, bool openNext, bool showAtOnce) {
        ShopPopup* popup = ShopPopup::create(map, count, openNext, showAtOnce);
        EXPECT_NE(popup, nullptr);
        layers()->pushLayer(popup);
        frames(1);
        return popup;
    }
    static std::string skinOf(skeleton::SkeletonNode* node) {
        // No skin of its own: the default skin alone.
        const skeleton::Skin* skin = node ? node->getSkeleton().getSkin() : nullptr;
        return skin ? skin->getName() : std::string("default");
    }
    // With nothing on track 0 the name is empty and `loop` keeps the caller's value.
    static std::string playing(skeleton::SkeletonNode* node, bool* loop = nullptr) {
        skeleton::TrackEntry* entry = node ? node->getCurrent(0) : nullptr;
        if (loop && entry) *loop = entry->getLoop();
        return entry ? entry->getAnimation().getName() : std::string();
    }
    // The details a shown reward has: the label, the OK button, the picture and the name.
    static std::vector<bool> details(ShopPopup* popup) {
        return {shown(child(popup, "lableText")), shown(child(popup, "okButton")),
                shown(child(popup, "image")), shown(child(popup, "itemName"))};
    }
};

TEST_F(ShopPopupTest, AChestOpensOnceOnItsHolderThenShowsWhatItGave) {
    ShopPopup* popup = open(reward("bow_01", "bow_chest"), 1, false, false);
    skeleton::SkeletonNode* chest = popup->getChestSkeleton();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->getParent(), child(popup, "n8")->getDisplayNode());
    EXPECT_EQ(chest->getPosition(), engine::Vec2(150.0f, 150.0f)) << "the centre of n8";
    // Starts as the opposite of what is expected, so the check below fails if no animation wrote
    // to it.
    bool loop = true;
    EXPECT_EQ(playing(chest, &loop), "effect");
    EXPECT_FALSE(loop);
    EXPECT_EQ(skinOf(chest), "bow_chest");
    EXPECT_TRUE(popup->isBusy());
    EXPECT_EQ(details(popup), std::vector<bool>(4, false));

    // Busy: the back key and OK change nothing (the key is still the popup's).
    EXPECT_TRUE(popup->onBackPressed());
    // Called directly because the OK button is hidden while the chest opens and could not be
    // tapped.
    popup->onOk();
    frames(2);
    EXPECT_EQ(top(), "ShopPopUp");
    EXPECT_EQ(timesPlayed("sfx_open_chest.mp3"), 0);

    // 30 frames on top of the 3 already run: the opening has to end within 33 frames.
    run(0.5f);
    EXPECT_FALSE(popup->isBusy());
    EXPECT_EQ(timesPlayed("sfx_open_chest.mp3"), 1);
    EXPECT_EQ(details(popup), std::vector<bool>(4, true));
    EXPECT_EQ(child(popup, "lableText")->getText(), "You got");
    EXPECT_EQ(child(popup, "itemName")->getText(), "Oak bow x1");
    EXPECT_EQ(child(popup, "image")->getIcon(), "ui://MainScreen/bow_01");
    EXPECT_EQ(part(child(popup, "okButton"), "title")->getText(), "OK");
    EXPECT_EQ(playing(chest, &loop), "effect");
    EXPECT_TRUE(loop);
    EXPECT_EQ(skinOf(chest), "default");
}

TEST_F(ShopPopupTest, AGrantedItemOrAMissingChestShowsAtOnce) {
    struct Case {
        const char* what;
        bool showAtOnce;
        bool chestMissing;
    };
    // The missing chest comes last: its round empties the skeletons and moves the resource root,
    // and neither is put back before the test ends.
    for (const Case& c : {Case{"shown at once", true, false}, Case{"no chest skeleton", false, true}}) {
        SCOPED_TRACE(c.what);
        if (c.chestMissing) {
            // Nothing found where skeletons are read from.
            spines().clear();
            engine::FileUtils::getInstance()->setResourceRoot(folder->dir());
            engine::FileUtils::getInstance()->purgeCachedEntries();
        }
        ShopPopup* popup = open(reward("misc_heal", "bow_chest"), 3, false, c.showAtOnce);
        EXPECT_FALSE(popup->isBusy()) << "never busy for ever";
        EXPECT_EQ(details(popup), std::vector<bool>(4, true));
        EXPECT_EQ(child(popup, "itemName")->getText(), "Heal x3");
        EXPECT_EQ(timesPlayed("sfx_open_chest.mp3"), 0);
        EXPECT_EQ(popup->getChestSkeleton() != nullptr, !c.chestMissing);
        if (!c.chestMissing) {
            EXPECT_EQ(playing(popup->getChestSkeleton()), "effect");
        }
        layers()->popLayer();
    }
}

TEST_F(ShopPopupTest, OkTakesTheChestAwayAndClosesAfterItsTransitionTheBackKeyAtOnce) {
    ShopPopup* popup = open(reward("bow_01", "bow_chest"), 1, false, false);
    run(0.6f);
    ASSERT_FALSE(popup->isBusy());
    // Counted before the tap, so the checks below measure only the clicks made from here on.
    const int clicks = timesPlayed("sfx_click.mp3");
    tap(child(popup, "okButton"));
    EXPECT_EQ(timesPlayed("sfx_click.mp3"), clicks + 1);
    EXPECT_EQ(popup->getChestSkeleton(), nullptr);
    EXPECT_TRUE(popup->getUIComponent()->getTransition("t0")->isPlaying());
    // 12 frames leave the popup up and 12 more see it gone, so the close has to end between 0.2
    // and 0.4 seconds after the tap.
    run(0.2f);
    EXPECT_EQ(top(), "ShopPopUp") << "the transition is still playing";
    run(0.2f);
    EXPECT_EQ(stack(), std::vector<std::string>{""});

    popup = open(reward("misc_heal"), 1, false, true);
    EXPECT_TRUE(popup->onBackPressed());
    EXPECT_EQ(top(), "ShopPopUp");
    frames(2);
    EXPECT_EQ(stack(), std::vector<std::string>{""});
    EXPECT_EQ(timesPlayed("sfx_click.mp3"), clicks + 1) << "the back key closes without the click";
}

TEST_F(ShopPopupTest, HeldChestsOpenOneAfterAnotherWhileTheFlagAsksForIt) {
    // The order matters: the first round uses up both its chests, while the second leaves one. The
    // other way round, that one would join the next two and three would open.
    for (bool openNext : {true, false}) {
        SCOPED_TRACE(openNext ? "the next one opens" : "only this one");
        inventory()->addChest("bow_chest", 2);
        // The first of them, opened as the inventory opens one.
        if (openNext) {
            inventory()->openChest();
        } else {
            // Takes one chest from the count without relying on the inventory to show it; the
            // popup is then made by hand with the flag off. Of 2 chests, 1 stays.
            inventory()->useChest("bow_chest");
            open(reward("bow_01", "bow_chest"), 1, false, false);
        }
        int opened = 0;
        while (auto* popup = topAs<ShopPopup>()) {
            // Stops a chain that never ends: a fifth popup fails the test.
            ASSERT_LT(++opened, 5);
            ASSERT_TRUE(runUntil([popup] { return !popup->isBusy(); }, 2.0f));
            answerTop("okButton");
            ASSERT_TRUE(runUntil([popup] { return topAs<ShopPopup>() != popup; }, 2.0f));
        }
        EXPECT_EQ(opened, openNext ? 2 : 1);
        EXPECT_EQ(inventory()->getChestQuantity("bow_chest"), openNext ? 0 : 1);
        EXPECT_EQ(stack(), std::vector<std::string>{""});
        EXPECT_EQ(inventory()->checkQuantiyChest(), !openNext) << "what is left waits for a later chain";
    }
}

}  // namespace
}  // namespace shop_screens
