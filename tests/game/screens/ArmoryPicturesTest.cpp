// The armory as a player sees it, drawn by the software rasteriser from the game's own files: each
// tab with an item tapped and its upgrade panel, the bow tab's gift bow powered up by taps to the
// grade-up that takes its duplicate. With QUIVERLINE_SCREENSHOT_DIR set the frames are kept there as
// menu_armory_<tab>.png (docs/screenshots/menu_armory_*.png are made that way).
#include <set>

#include "platform/engine/Label.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"
#include "platform/skeleton/Skin.h"
#include "tests/game/art/PictureSheet.h"
#include "tests/game/screens/ArmoryGameScene.h"

namespace armory_screen {
namespace {

class ArmoryPictures : public ArmoryGameScene {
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
    static std::string text(ArmoryScene* armory, const char* name) { return shownText(child(armory, name)); }
};

TEST_F(ArmoryPictures, EachTabWithAnItemAndItsUpgrade) {
    // What a few chests and the menu's gift gave: a second gift bow is the duplicate a grade-up takes.
    for (const char* bow : {"bow_04", "bow_11", "bow_11"})
        equipment()->unlockOrAddItem(bow, EquipmentType::BOW);
    for (const char* hat : {"hat_03", "hat_05"}) equipment()->unlockOrAddItem(hat, EquipmentType::HEAD_ARMOR);
    for (const char* armor : {"armor_04", "armor_06"})
        equipment()->unlockOrAddItem(armor, EquipmentType::BODY_ARMOR);
    for (const char* arrow : {"arrow_03", "arrow_04"})
        equipment()->unlockOrAddItem(arrow, EquipmentType::ARROW);
    wallet(12500, 340);
    ArmoryScene* armory = openArmory();
    ASSERT_NE(armory, nullptr);
    run(0.5f);

    // The gift bow powered up to its tenth level, press by press: next is the grade-up.
    tapItem(armory, "bow_11");
    for (int level = 1; level <= 10; ++level) {
        tap(child(armory, "coinUpgrade"));
        run(ArmoryScene::kUpgradeRepeatSeconds + 0.05f);
    }
    ASSERT_EQ(saved("bow_11", EquipmentType::BOW), "0/10/1");
    EXPECT_EQ(text(armory, "ItemStat"), "+10");
    EXPECT_EQ(text(armory, "powerText"), LanguageManager::_singleton->getString("upgrade"));
    EXPECT_EQ(text(armory, "priceText"), "400");
    EXPECT_EQ(wearing(armory, "bow"), "bow_11");
    auto* copies =
        dynamic_cast<engine::Label*>(armory->getUIComponent()->getDisplayNode()->getChildByName("copies"));
    ASSERT_NE(copies, nullptr);
    EXPECT_TRUE(copies->isVisible());
    EXPECT_EQ(copies->getString(), LanguageManager::_singleton->getString("copies") + " 1/1");
    const PictureSheet::Frame bowFrame = picture("menu_armory_bow.png");
    // The copies are drawn over the board (white letters), not under it.
    int white = 0;
    for (float x = copies->getPositionX(); x < copies->getPositionX() + 120.0f; x += 1.0f) {
        for (float y = copies->getPositionY() - 8.0f; y < copies->getPositionY() + 8.0f; y += 1.0f)
            white += PictureSheet::near(bowFrame.at(x, y), engine::Color4B(255, 255, 255, 255), 16);
    }
    EXPECT_GT(white, 60) << "the copies a grade-up takes show beside the stars";

    struct Case {
        const char* tab;
        const char* id;
        const char* slot;  // where the archer wears it ("" for his skin)
        const char* file;
    };
    const Case cases[] = {{"HatButton", "hat_05", "hat", "menu_armory_hat.png"},
                          {"ClothesButton", "armor_06", "", "menu_armory_armor.png"},
                          {"ArrowButton", "arrow_04", "arrow", "menu_armory_arrow.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        tap(child(armory, c.tab));
        run(0.2f);
        tapItem(armory, c.id);
        run(0.5f);
        EXPECT_EQ(text(armory, "ItemName"), LanguageManager::_singleton->getString(c.id));
        EXPECT_EQ(text(armory, "powerText"), LanguageManager::_singleton->getString("power_up"));
        EXPECT_EQ(text(armory, "priceText"), "50");
        EXPECT_TRUE(shown(child(armory, "bonusText"))) << "each has a passive";
        EXPECT_EQ(text(armory, "equidTitle"), LanguageManager::_singleton->getString("equip"));
        if (*c.slot) {
            EXPECT_EQ(wearing(armory, c.slot), c.id);
        } else {
            const skeleton::Skin* skin = armory->getPreview()->getSkeleton().getSkin();
            EXPECT_EQ(skin ? skin->getName() : std::string(), c.id);
        }
        picture(c.file);
    }
}

}  // namespace
}  // namespace armory_screen
