// The desktop store: the product file's prices reach the shop's products, a purchase asks the
// player in the dialog (Buy, Cancel, the back key), a forced answer skips it, and a desktop that
// bought before says so to the start screen.
#include "desktop/DesktopStore.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "desktop/StoreDialog.h"
#include "game/services/IapBridge.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/backend/sdl/OffscreenRenderer.h"
#include "platform/java/desktop/DesktopIapHelper.h"
#include "tests/game/screens/PopupTestScene.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace iap = kelvra::iap;
using Completion = std::pair<bool, std::string>;

// Two of the game's products, by their store ids, and one the desktop file does not sell.
constexpr const char* kProducts = R"({"android": {"iap": {"items": {
    "gem_pack_1": {"id": "com.kelvra.quiverline.gem_pack_1"},
    "starter_pack": {"id": "com.kelvra.quiverline.starter_pack"},
    "unlisted": {"id": "com.kelvra.quiverline.unlisted"}}}}})";

// A purchase runs from iap::purchase to the desktop store, which either opens a StoreDialog as the
// top layer or answers without one. The result comes back on a later frame and is added to
// completions, so the tests run a frame between a press and its check.
class DesktopStoreTest : public popups::PopupScene {
protected:
    // The game's assets: its fonts and the desktop product file.
    std::string resourceRoot() const override { return std::string(QUIVERLINE_SOURCE_DIR) + "/assets/"; }

    void TearDown() override {
        // The products and the purchase state belong to the iap namespace, not to the fixture, and
        // would carry over into the next test.
        iap::resetForTesting();
        PopupScene::TearDown();
    }
    void start(std::optional<int> forced) {
        // The store goes in before init, so it is in place when the products are set up. An empty
        // optional means the player is asked; a value is the answer every purchase gets.
        desktop_store::install(forced);
        iap::init(kProducts);
        frames(1);
    }
    void buy(const std::string& name) {
        iap::purchase(name, [this](bool success, std::string message) {
            completions.emplace_back(success, std::move(message));
        });
    }
    // Null when there is no layer, and also when the top layer is something other than the store's
    // dialog, so a null here means that no purchase is asking.
    static StoreDialog* dialog() { return dynamic_cast<StoreDialog*>(layers()->getTopLayer()); }
    static std::string shown(StoreDialog* on, const char* name) {
        // The named labels are looked for one level below the dialog's children. A label that is
        // not found gives an empty text, so the comparison fails instead of the test crashing.
        for (engine::Node* child : on->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child->getChildByName(name)))
                return label->getString();
        }
        return {};
    }

    std::vector<Completion> completions;
};

TEST_F(DesktopStoreTest, ThePricesOfTheProductFileReachTheProducts) {
    start(std::nullopt);
    const iap::Product* gems = iap::getProductByName("gem_pack_1");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->priceText, "$0.99");
    EXPECT_FLOAT_EQ(gems->price, 0.99f);
    EXPECT_EQ(gems->title, "Handful of Gems");
    EXPECT_EQ(gems->currencyCode, "USD");
    // A product missing from the desktop file still exists in the shop; it just has no price.
    EXPECT_EQ(iap::getProductByName("unlisted")->priceText, "") << "the file does not sell it";
    EXPECT_FALSE(iap::getCheckIAP()) << "nothing was bought on this desktop";
}

TEST_F(DesktopStoreTest, ThePlayerBuysOrCancelsInTheDialog) {
    start(std::nullopt);
    buy("starter_pack");
    StoreDialog* asking = dialog();
    ASSERT_NE(asking, nullptr);
    EXPECT_EQ(shown(asking, "title"), "Starter Pack");
    EXPECT_EQ(shown(asking, "price"), "$1.99");
    frames(3);
    EXPECT_TRUE(completions.empty()) << "the dialog waits for the player";
    asking->pressCancel();
    // The old pointer is compared but not followed, as the dialog may already be gone once it has
    // left the stack.
    EXPECT_NE(dialog(), asking) << "the dialog left the stack";
    frames(1);
    EXPECT_EQ(completions, std::vector<Completion>{Completion(false, "purchase_fail")});

    buy("starter_pack");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->onBackPressed()) << "the back key cancels";
    frames(1);
    EXPECT_EQ(completions.back(), Completion(false, "purchase_fail"));

    // Two cancelled purchases must not count as having bought.
    EXPECT_FALSE(java::DesktopIapHelper::boughtBefore());
    buy("gem_pack_1");
    ASSERT_NE(dialog(), nullptr);
    dialog()->pressBuy();
    // Presses again only if a dialog is still on top. Whichever way it goes, the total must stay
    // at three completions: two cancels and one purchase.
    dialog() == nullptr ? void() : dialog()->pressBuy();  // a second press answers nothing more
    frames(1);
    EXPECT_EQ(completions.back(), Completion(true, "purchase_success"));
    EXPECT_EQ(completions.size(), 3u);
    EXPECT_TRUE(java::DesktopIapHelper::boughtBefore());

    // At the next launch the store says this desktop bought before, in time for the start screen.
    iap::init(kProducts);
    // No frame runs between init and this check, so the answer must be there by the time init
    // returns.
    EXPECT_TRUE(iap::getCheckIAP());
}

// The RGB of the picture's pixel at design point (x, y), y from the bottom.
SDL_Color pixelAt(SDL_Surface* picture, float x, float y) {
    SDL_Color c{0, 0, 0, 0};
    // Picture rows count from the top and design points from the bottom. In a picture 720 rows
    // high, y = 360 is row 719 - 360 = 359.
    const int row = picture->h - 1 - static_cast<int>(y);
    const auto* p = static_cast<const uint8_t*>(picture->pixels) + row * picture->pitch +
                    static_cast<int>(x) * picture->format->BytesPerPixel;
    uint32_t value = 0;
    // Copying the bytes works for pixels of 3 bytes and for addresses not aligned to 4; the bytes
    // that are not copied stay 0. SDL_GetRGBA then sorts the channels by the picture's format.
    std::memcpy(&value, p, picture->format->BytesPerPixel);
    SDL_GetRGBA(value, picture->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// QUIVERLINE_SCREENSHOT_DIR keeps the picture.
TEST_F(DesktopStoreTest, TheDialogIsDrawnOverTheScreen) {
    start(std::nullopt);
    buy("gem_pack_1");
    ASSERT_NE(dialog(), nullptr);
    frames(1);
    const char* keep = std::getenv("QUIVERLINE_SCREENSHOT_DIR");
    const std::string path =
        (std::filesystem::path(keep != nullptr ? keep : test_support::testFolder()) / "store_dialog.png")
            .string();
    ASSERT_TRUE(engine::renderSceneToPng(scene, 1, path));
    SDL_Surface* picture = IMG_Load(path.c_str());
    ASSERT_NE(picture, nullptr);
    // The board's brown beside the title, the Buy button's green at its left edge.
    const SDL_Color board = pixelAt(picture, 640.0f - StoreDialog::kBoxWidth / 2.0f + 20.0f, 360.0f);
    // SDL_Color has no comparison of its own, and as ints the channels are printed as numbers when
    // the test fails.
    EXPECT_EQ((std::vector<int>{board.r, board.g, board.b}), (std::vector<int>{43, 29, 20}));
    // Works out to the point (420, 245). These offsets are written out here, so moving the button
    // in the dialog means changing them too.
    const SDL_Color buyButton = pixelAt(picture, 640.0f - 130.0f - 90.0f, 360.0f - 115.0f);
    EXPECT_EQ((std::vector<int>{buyButton.r, buyButton.g, buyButton.b}), (std::vector<int>{76, 142, 58}));
    SDL_FreeSurface(picture);
    // Ends the purchase, so that no dialog is left waiting when the scene is taken down.
    dialog()->pressCancel();
}

TEST_F(DesktopStoreTest, AForcedAnswerSkipsTheDialog) {
    struct Case {
        const char* name;
        Completion completion;
    };
    const Case cases[] = {{"ok", {true, "purchase_success"}},
                          {"billing_unavailable", {false, "billing_unavailable"}},
                          {"no_internet", {false, "no_internet"}},
                          {"11", {false, "try_again_later"}}};
    // Each case installs the store anew, so the latest forced answer has to replace the one before
    // it.
    for (const Case& c : cases) {
        completions.clear();
        start(java::DesktopIapHelper::answerCode(c.name));
        buy("gem_pack_1");
        EXPECT_EQ(dialog(), nullptr) << c.name;
        // The completion must not run inside purchase itself: a caller can finish its own work
        // before the answer arrives.
        EXPECT_TRUE(completions.empty()) << "answered on a later frame";
        frames(1);
        EXPECT_EQ(completions, std::vector<Completion>{c.completion}) << c.name;
    }
    EXPECT_FALSE(java::DesktopIapHelper::answerCode("maybe").has_value());
    // "11" was accepted above, so a bare number may be an answer, but not just any number.
    EXPECT_FALSE(java::DesktopIapHelper::answerCode("100").has_value());
}

TEST_F(DesktopStoreTest, AProductTheFileDoesNotSellIsUnavailable) {
    start(std::nullopt);
    buy("unlisted");
    // The refusal comes without asking the player, although the store was started without a forced
    // answer.
    EXPECT_EQ(dialog(), nullptr);
    frames(1);
    EXPECT_EQ(completions, std::vector<Completion>{Completion(false, "item_unavailable")});
}

}  // namespace
