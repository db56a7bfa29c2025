/*
 * Checks the offer popup of a single pack: the pack's animation, its price and the ways to close
 * it. Buying removes the offer before the result popup appears, while closing posts a wallet
 * refresh. The button closes within the tap and the back key some frames later, so the tests run
 * frames only after the key.
 */
#include "game/screens/PopupPromo.h"

#include "game/screens/PopupFail.h"
#include "game/screens/ShopWidgets.h"
#include "platform/skeleton/SkeletonNode.h"
#include "tests/game/screens/ShopTestScene.h"

namespace shop_screens {
namespace {

class PopupPromoTest : public ShopScene {
protected:
    PopupPromo* open(const std::string& pack) {
        PopupPromo* popup = PopupPromo::create(pack);
        EXPECT_NE(popup, nullptr);
        layers()->pushLayer(popup);
        frames(1);
        return popup;
    }
};

TEST_F(PopupPromoTest, ShowsThePackPlayingAndItsPriceInItsOwnCurrency) {
    struct Case {
        const char* pack;
        const char* title;
        const char* icon;
    };
    for (const Case& c : {Case{"store_pack", "2.99 $", ""}, Case{"once_pack", "50", "ui://MainScreen/gem"},
                          Case{"daily_pack", "3000", "ui://MainScreen/coin"}}) {
        SCOPED_TRACE(c.pack);
        PopupPromo* popup = open(c.pack);
        skeleton::SkeletonNode* pack = ShopWidgets::getPackSkeleton(child(popup, "anim"));
        ASSERT_NE(pack, nullptr);
        // The data must be what the loader gives for the pack's name plus "_shop" at scale 1, such
        // as once_pack_shop.
        EXPECT_EQ(pack->getSkeletonData(), spines().loadSkelData(std::string(c.pack) + "_shop", 1.0f));
        EXPECT_EQ(pack->getSkeleton().getSkin()->getName(), "mainmenu");
        EXPECT_EQ(pack->getCurrent(0)->getAnimation().getName(), "animation");
        EXPECT_TRUE(pack->getCurrent(0)->getLoop());
        ui::UIObject* price = child(popup, "priceButton");
        EXPECT_EQ(ShopWidgets::getTitle(price), c.title);
        ui::UIObject* icon = part(price, "icon");
        // A price button without an icon part and one whose icon is empty both count as no icon,
        // which store_pack expects.
        EXPECT_EQ(icon ? icon->getIcon() : std::string(), c.icon);
        layers()->popLayer();
    }
}

TEST_F(PopupPromoTest, BuyClosesTheOfferAndBuysThePack) {
    // 100 gems less the price of 50 leave the 50 checked below.
    wallet(0, 100);
    PopupPromo* popup = open("once_pack");
    tap(child(popup, "priceButton"));
    EXPECT_EQ(timesPlayed("sfx_click.mp3"), 1);
    ASSERT_NE(topAs<PopupFail>(), nullptr);
    EXPECT_EQ(topAs<PopupFail>()->getKey(), "purchase_success");
    EXPECT_EQ(stack(), (std::vector<std::string>{"", "PopupFail"})) << "the offer went first";
    EXPECT_EQ(gems(), 50);
    EXPECT_TRUE(ShopManager::getInstance()->isPromoBought("once_pack"));
}

TEST_F(PopupPromoTest, CloseAndTheBackKeyRefreshTheWalletAndClose) {
    PopupPromo* popup = open("daily_pack");
    tap(child(popup, "closeButton"));
    EXPECT_EQ(timesPlayed("sfx_click.mp3"), 1);
    EXPECT_EQ(events.posts, std::vector<EventId>{EventId::WALLET_REFRESH});
    EXPECT_EQ(stack(), std::vector<std::string>{""});

    // Forgets the refresh of the button, so that the list below holds the back key's alone.
    events.posts.clear();
    popup = open("daily_pack");
    EXPECT_FALSE(popup->onBackPressed()) << "the screen below hears the key too";
    EXPECT_FALSE(popup->onBackPressed());
    EXPECT_TRUE(events.posts.empty());
    frames(2);
    // Two keys came in before the frames ran, yet one refresh is posted.
    EXPECT_EQ(events.posts, std::vector<EventId>{EventId::WALLET_REFRESH});
    EXPECT_EQ(stack(), std::vector<std::string>{""});
    // The count still stands at 1 from the close button's tap above.
    EXPECT_EQ(timesPlayed("sfx_click.mp3"), 1) << "without the click";
}

}  // namespace
}  // namespace shop_screens
