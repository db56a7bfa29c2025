// The main menu and the tutorial's guide screens as a player sees them, drawn by the software
// rasteriser from the game's own files, each reached through the game's own ways and taps: the menu
// of a returning player with the archer walking and today's daily pack waiting in the promo list;
// the archer in what another player wears; the guides to the armory, to the armory's upgrade and way
// home, and to the skill tree's attack skill. With QUIVERLINE_SCREENSHOT_DIR set the frames are kept
// there as menu_main.png, menu_archer_dressed.png and menu_tutorial_*.png (docs/screenshots/ holds
// them, made that way).
#include <set>

#include "game/meta/EquipmentManager.h"
#include "game/screens/ShopPopup.h"
#include "game/screens/ShopWidgets.h"
#include "game/screens/TutorialScene.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/skeleton/Skin.h"
#include "platform/skeleton/Slot.h"
#include "platform/ui/UIList.h"
#include "tests/game/art/PictureSheet.h"
#include "tests/game/screens/MenuGameScene.h"

namespace menu_screens {
namespace {

class MenuPictures : public MenuGameScene {
protected:
    void SetUp() override {
        MenuGameScene::SetUp();
        Player player;
        player.level = 12;
        player.exp = 96;
        player.gold = 12500;
        player.gems = 340;
        player.skillPoints = 2;
        player.latestStage = 11;
        returningPlayer(player);
    }

    // The next frame drawn off screen.
    PictureSheet::Frame draw() {
        PictureSheet::Frame frame;
        engine::SoftwareRenderer renderer(frame.pixels.data(), PictureSheet::kWidth, PictureSheet::kHeight,
                                          PictureSheet::kWidth);
        engine::Renderer* previous = director->getRenderer();
        director->setRenderer(&renderer);
        director->mainLoop();
        director->setRenderer(previous);
        return frame;
    }
    // The next frame, kept as `file`; checked to be a picture, not a flat fill.
    PictureSheet::Frame picture(const std::string& file) {
        PictureSheet::Frame frame = draw();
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
    // The colour at the centre of a UI object (root points, y down).
    static engine::Color4B centreColour(const PictureSheet::Frame& frame, const ui::UIObject* object) {
        const engine::Vec2 centre =
            object->localToRoot({object->getWidth() / 2.0f, object->getHeight() / 2.0f});
        return frame.at(centre.x, 720.0f - centre.y);
    }
    static int brightness(const engine::Color4B& c) { return c.r + c.g + c.b; }
    static int saturation(const engine::Color4B& c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    }
    // The box of a UI object, root points (y down).
    static engine::Rect rootBox(const ui::UIObject* object) {
        const engine::Vec2 origin = object->localToRoot({0, 0});
        return engine::Rect(origin.x, origin.y, object->getWidth(), object->getHeight());
    }
    // The box the guide's skip title is drawn in, root points (y down).
    static engine::Rect skipTitleBox(const TutorialScene* guide) {
        const engine::Label* title = guide->getSkipButton()->getTitleLabel();
        const engine::Size size = title->getContentSize();
        const engine::Vec2 bottomLeft = title->convertToWorldSpace({0, 0});
        return engine::Rect(bottomLeft.x, 720.0f - bottomLeft.y - size.height, size.width, size.height);
    }
    // The guide's skip title covers none of the named controls of the screen below.
    static void expectSkipClearOf(const TutorialScene* guide, BaseLayer* below,
                                  std::initializer_list<const char*> names) {
        const engine::Rect skip = skipTitleBox(guide);
        EXPECT_GT(skip.size.width, 20.0f) << "the skip title is drawn";
        for (const char* name : names) {
            const ui::UIObject* control = child(below, name);
            ASSERT_NE(control, nullptr) << name;
            const engine::Rect box = rootBox(control);
            EXPECT_FALSE(skip.intersectsRect(box))
                << "skip at " << skip.origin.x << "," << skip.origin.y << " " << skip.size.width << "x"
                << skip.size.height << " covers " << name << " at " << box.origin.x << "," << box.origin.y
                << " " << box.size.width << "x" << box.size.height;
        }
        EXPECT_GE(skip.origin.x, 0.0f);
        EXPECT_GE(skip.origin.y, 0.0f);
        EXPECT_LE(skip.origin.x + skip.size.width, 1280.0f);
        EXPECT_LE(skip.origin.y + skip.size.height, 720.0f);
    }
    // The guide on top once it has come; its kind 0 when none did.
    TutorialScene* waitForGuide(int kind) {
        runUntil([kind] { return topAs<TutorialScene>() && topAs<TutorialScene>()->getKind() == kind; },
                 3.0f);
        TutorialScene* guide = topAs<TutorialScene>();
        EXPECT_NE(guide, nullptr) << "guide " << kind << ::testing::PrintToString(stack());
        if (guide) {
            EXPECT_EQ(guide->getKind(), kind);
        }
        return guide;
    }
    // The guide's control tapped, as a player does.
    void follow(TutorialScene* guide) {
        ASSERT_NE(guide, nullptr);
        ASSERT_NE(guide->getControl(), nullptr);
        tap(guide->getControl());
    }
    // Whether the frame's pixels near `centre` (engine points, y up) hold the colour, within
    // `tolerance` a channel.
    static bool holdsNear(const PictureSheet::Frame& frame, engine::Vec2 centre, float radius,
                          const engine::Color4B& colour, int tolerance) {
        for (float y = centre.y - radius; y <= centre.y + radius; y += 2.0f) {
            for (float x = centre.x - radius; x <= centre.x + radius; x += 2.0f) {
                if (x < 0 || y < 0 || x >= 1280 || y >= 720) continue;
                if (PictureSheet::near(frame.at(x, y), colour, tolerance)) return true;
            }
        }
        return false;
    }
};

TEST_F(MenuPictures, TheMenuOfAReturningPlayerWithTheArcherOnHisWay) {
    // The starter pack bought for good, today's daily pack an hour ago: back at midnight.
    SaveManager::_singleton->setString(SaveKey::BOUGHT_PROMOS, R"({"starter_pack": 1, "daily_pack": 1})");
    SaveManager::_singleton->setString(SaveKey::DAILY_PROMO_TIME,
                                       std::to_string(static_cast<long long>(clock - 3600)));
    ShopManager::getInstance()->init();
    MainLayer* menu = enterMenu();
    ASSERT_NE(menu, nullptr);
    // He draws his bow as the menu opens, then walks on: a second into his walk.
    ASSERT_TRUE(runUntil([menu] { return menu->isArcherMoving(); }, 4.0f));
    run(1.0f);
    ASSERT_TRUE(menu->isArcherMoving());
    skeleton::SkeletonNode* archer = menu->getArcher();
    ASSERT_NE(archer, nullptr);
    EXPECT_EQ(archer->getCurrent(0)->getAnimation().getName(), "move");
    EXPECT_GT(archer->getPositionX(), 660.0f) << "on his way right";
    const std::vector<std::string>& packs = menu->getPromoNames();
    ASSERT_GE(packs.size(), 3u);
    EXPECT_EQ(packs[0], "daily_pack");
    EXPECT_EQ(textOf(part(menu->child("goldButton"), "title")), "12500");
    EXPECT_EQ(textOf(menu->child("lvlLabel")), "12");
    const PictureSheet::Frame frame = picture("menu_main.png");

    auto* list = dynamic_cast<ui::UIList*>(menu->child("lstPromo"));
    ASSERT_NE(list, nullptr);
    // Today's pack waits in grey under its countdown; the next one is on sale in colour.
    EXPECT_EQ(textOf(part(list->getItemAt(0), "time")), "04:00:00");
    EXPECT_LT(saturation(centreColour(frame, part(list->getItemAt(0), "icon"))), 24);
    EXPECT_GT(saturation(centreColour(frame, part(list->getItemAt(1), "icon"))), 60);
    // The archer is drawn where the menu walks him: a second later the path he stood on shows
    // again, and the castle behind is as it was.
    const engine::Vec2 stood = archer->getPosition() + engine::Vec2(0.0f, 60.0f);
    run(1.0f);
    const PictureSheet::Frame later = draw();
    EXPECT_GT(archer->getPositionX(), stood.x + 50.0f);
    int changed = 0;
    for (float dy = -40.0f; dy <= 40.0f; dy += 4.0f) {
        if (!PictureSheet::near(frame.at(stood.x, stood.y + dy), later.at(stood.x, stood.y + dy), 12))
            ++changed;
    }
    EXPECT_GT(changed, 10) << "the archer at " << stood.x;
    EXPECT_TRUE(PictureSheet::near(frame.at(520.0f, 720.0f - 300.0f), later.at(520.0f, 720.0f - 300.0f), 4));
    // The wallet's gold in white over its plate.
    ui::UIObject* goldTitle = part(menu->child("goldButton"), "title");
    EXPECT_TRUE(
        holdsNear(frame,
                  engine::Vec2(goldTitle->localToRoot({goldTitle->getWidth() / 2.0f, 0.0f}).x,
                               720.0f - goldTitle->localToRoot({0.0f, goldTitle->getHeight() / 2.0f}).y),
                  14.0f, engine::Color4B(255, 255, 255, 255), 20));
}

// A player who wears other things than the starting ones sees the menu's archer in them: his
// armor's skin, his bow with its cord, his hat and his arrow, as the armory's preview shows him.
TEST_F(MenuPictures, TheArcherWearsWhatThePlayerHasEquipped) {
    SaveManager* save = SaveManager::_singleton;
    save->setString(SaveKey::OWNED_EQUIPMENT,
                    R"([{"bow_01":{},"bow_11":{}},{"hat_01":{},"hat_03":{}},)"
                    R"({"armor_01":{},"armor_05":{}},{"arrow_01":{},"arrow_04":{}}])");
    save->setString(SaveKey::EQUIPPED_BOW, "bow_11");
    save->setString(SaveKey::EQUIPPED_HAT, "hat_03");
    save->setString(SaveKey::EQUIPPED_ARMOR, "armor_05");
    save->setString(SaveKey::EQUIPPED_ARROW, "arrow_04");
    EquipmentManager::getInstance()->init();
    MainLayer* menu = enterMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(runUntil([menu] { return menu->isArcherMoving(); }, 4.0f));
    run(1.0f);
    skeleton::SkeletonNode* archer = menu->getArcher();
    ASSERT_NE(archer, nullptr);
    const skeleton::Skin* skin = archer->getSkeleton().getSkin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getName(), "armor_05");
    const std::pair<const char*, const char*> worn[] = {
        {"bow", "bow_11"}, {"cord", "cord_11"}, {"hat", "hat_03"}, {"arrow", "arrow_04"}};
    for (const auto& [slot, item] : worn) {
        skeleton::Slot* found = archer->findSlot(slot);
        ASSERT_NE(found, nullptr) << slot;
        EXPECT_EQ(found->getAttachmentKey(), item) << slot;
    }
    picture("menu_archer_dressed.png");
}

TEST_F(MenuPictures, TheGuidesToTheArmoryItsUpgradeAndItsWayHome) {
    // Back from the tutorial's first battle: the menu gives the bow out of a chest first.
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, 4);
    MainLayer* menu = enterMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(runUntil([] { return topAs<ShopPopup>() && !topAs<ShopPopup>()->isBusy(); }, 3.0f));
    tap(child(layers()->getTopLayer(), "okButton"));
    TutorialScene* toArmory = waitForGuide(1);
    ASSERT_NE(toArmory, nullptr);
    run(1.2f);
    const PictureSheet::Frame first = picture("menu_tutorial_1.png");
    expectSkipClearOf(toArmory, menu, {"levelBar", "goldButton", "gemButton", "settingButton"});
    // The screen below is dimmed, the armory's tile drawn bright over it at its own place.
    EXPECT_LT(brightness(centreColour(first, menu->child("shopButton"))), 300);
    EXPECT_GT(brightness(centreColour(first, toArmory->getControl())),
              brightness(centreColour(first, menu->child("shopButton"))) + 60);
    EXPECT_NEAR(toArmory->getControl()->localToRoot({0, 0}).x,
                menu->child("armoryButton")->localToRoot({0, 0}).x, 1.0f);

    follow(toArmory);
    TutorialScene* select = waitForGuide(5);
    follow(select);
    TutorialScene* upgrade = waitForGuide(4);
    ASSERT_NE(upgrade, nullptr);
    run(1.2f);
    EXPECT_EQ(textOf(child(upgrade, "priceText")), "50") << "the first upgrade's real price";
    EXPECT_EQ(textOf(child(upgrade, "powerText")), ShopWidgets::language("power_up"));
    const PictureSheet::Frame fourth = picture("menu_tutorial_4.png");
    BaseLayer* armory = layers()->getLayerByName("ArmoryScene2");
    ASSERT_NE(armory, nullptr);
    expectSkipClearOf(
        upgrade, armory,
        {"BowButton", "HatButton", "ClothesButton", "ArrowButton", "LArrow", "ListItem", "exitButton"});
    EXPECT_GT(brightness(centreColour(fourth, upgrade->getControl())), 250) << "the upgrade button bright";

    follow(upgrade);
    TutorialScene* equip = waitForGuide(6);
    follow(equip);
    TutorialScene* home = waitForGuide(9);
    ASSERT_NE(home, nullptr);
    run(1.2f);
    ASSERT_NE(layers()->getLayerByName("ArmoryScene2"), nullptr);
    const PictureSheet::Frame ninth = picture("menu_tutorial_9.png");
    EXPECT_GT(brightness(centreColour(ninth, home->getControl())), 250) << "the way home bright";
    // Home: the menu again, its next guide on the way.
    follow(home);
    EXPECT_TRUE(runUntil([] { return layers()->getLayerByName("MainScene") != nullptr; }, 3.0f));
}

TEST_F(MenuPictures, TheGuideToTheSkillTreesAttackSkill) {
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, 9);
    MainLayer* menu = enterMenu();
    ASSERT_NE(menu, nullptr);
    follow(waitForGuide(2));
    TutorialScene* attack = waitForGuide(7);
    ASSERT_NE(attack, nullptr);
    ASSERT_NE(layers()->getLayerByName("SkillScene"), nullptr);
    run(1.2f);
    EXPECT_EQ(textOf(part(attack->getControl(), "level")), " 0");
    const PictureSheet::Frame frame = picture("menu_tutorial_7.png");
    expectSkipClearOf(attack, layers()->getLayerByName("SkillScene"), {"skillExp", "skillAtk", "exitButton"});
    EXPECT_GT(brightness(centreColour(frame, attack->getControl())), 200) << "the attack skill bright";
}

}  // namespace
}  // namespace menu_screens
