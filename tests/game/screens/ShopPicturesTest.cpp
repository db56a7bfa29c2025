// The shop as a player sees it, drawn by the software rasteriser from the game's own files, each
// state reached through the shop's own screens and taps: every tab, the promo offer, a chest opening
// and what it gave, and a refusal. With QUIVERLINE_SCREENSHOT_DIR set the frames are kept there as
// shop_*.png (docs/screenshots/shop_*.png are made that way).
#include <set>

#include "game/screens/PopupPromo.h"
#include "game/screens/ShopWidgets.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"
#include "tests/game/art/PictureSheet.h"
#include "tests/game/screens/ShopGameScene.h"

namespace shop_screens {
namespace {

class ShopPictures : public ShopGameScene {
protected:
    // The next frame drawn off screen, kept as `file`; checked to be a picture, not a flat fill.
    PictureSheet::Frame picture(const std::string& file) {
        PictureSheet::Frame frame;
        engine::SoftwareRenderer renderer(frame.pixels.data(), PictureSheet::kWidth, PictureSheet::kHeight,
                                          PictureSheet::kWidth);
        engine::Renderer* previous = director->getRenderer();
        director->setRenderer(&renderer);
        director->mainLoop();
        director->setRenderer(previous);
        PictureSheet::keep(frame, file);
        std::set<uint32_t> colours;
        for (int y = 0; y < PictureSheet::kHeight; y += 8) {
            for (int x = 0; x < PictureSheet::kWidth; x += 8) {
                const engine::Color4B c = frame.at(static_cast<float>(x), static_cast<float>(y));
                colours.insert((c.r / 16u) << 8 | (c.g / 16u) << 4 | (c.b / 16u));
            }
        }
        EXPECT_GT(colours.size(), 40u) << file << " shows a screen";
        return frame;
    }
    ShopLayer* shopWithAWallet() {
        wallet(12500, 340);
        ShopLayer* shop = enterShop();
        EXPECT_NE(shop, nullptr);
        run(0.5f);
        return shop;
    }
};

TEST_F(ShopPictures, EachTab) {
    struct Case {
        const char* button;
        ShopTab tab;
        const char* file;
    };
    const Case cases[] = {{"goldTab", ShopTab::GOLD_TAB, "shop_gold.png"},
                          {"gemTab", ShopTab::GEM_TAB, "shop_gem.png"},
                          {"gearsTab", ShopTab::CHEST_TAB, "shop_chest.png"},
                          {"miscTab", ShopTab::ITEM_TAB, "shop_item.png"},
                          {"packTab", ShopTab::PROMO_TAB, "shop_promo.png"}};
    // One chest held, so the chest tab shows a count where a price would be.
    inventory()->addChest(
        ShopManager::getInstance()->GetListChest().front().asValueMap().at("name").asString(), 2);
    ShopLayer* shop = shopWithAWallet();
    ASSERT_NE(shop, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        tap(child(shop, c.button));
        run(0.5f);
        EXPECT_EQ(shop->getCurrentTab(), c.tab);
        const char* listName = c.tab == ShopTab::PROMO_TAB ? "listPromo" : "list";
        EXPECT_TRUE(shown(list(shop, listName)));
        EXPECT_GT(list(shop, listName)->getItemCount(), 0);
        EXPECT_EQ(child(shop, "goldText")->getText(), "12500");
        EXPECT_EQ(child(shop, "gemText")->getText(), "340");
        picture(c.file);
    }
}

TEST_F(ShopPictures, ThePromoOffer) {
    ShopLayer* shop = shopWithAWallet();
    ASSERT_NE(shop, nullptr);
    const std::string pack =
        ShopManager::getInstance()->GetListPromo().front().asValueMap().at("name").asString();
    layers()->pushLayer(PopupPromo::create(pack));
    run(0.8f);
    ASSERT_EQ(top(), "PromoPopUp");
    EXPECT_EQ(ShopWidgets::getTitle(child(layers()->getTopLayer(), "priceButton")).back(), '$')
        << pack << " is sold for real money";
    picture("shop_promo_popup.png");
}

TEST_F(ShopPictures, AChestOpeningAndWhatItGave) {
    ShopLayer* shop = shopWithAWallet();
    ASSERT_NE(shop, nullptr);
    tap(child(shop, "gearsTab"));
    run(0.3f);
    buyNamed(shop, shop->getShownNames().front());
    answerTop("yesButton");
    ShopPopup* reward = topAs<ShopPopup>();
    ASSERT_NE(reward, nullptr);
    run(0.3f);
    ASSERT_TRUE(reward->isBusy()) << "still opening";
    picture("shop_chest_opening.png");
    ASSERT_NE(openedReward(), nullptr);
    run(0.5f);
    EXPECT_TRUE(shown(child(reward, "itemName")));
    EXPECT_TRUE(shown(child(reward, "image")));
    picture("shop_chest_reward.png");
}

TEST_F(ShopPictures, ARefusal) {
    wallet(0, 0);
    ShopLayer* shop = enterShop();
    ASSERT_NE(shop, nullptr);
    buyNamed(shop, shop->getShownNames().front());
    answerTop("yesButton");
    run(0.3f);
    ASSERT_EQ(messageKey(), "not_enough_resource_2");
    picture("shop_refusal.png");
}

}  // namespace
}  // namespace shop_screens
