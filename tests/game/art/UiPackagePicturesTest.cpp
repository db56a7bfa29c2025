// Every component of the screen packages drawn by the software rasteriser the way the game shows
// it: the battle screen over a field, the popups over the battle screen behind their dim, the shop
// on each tab with its cells built the way the shop builds them, its popups over it, texts filled
// in as the screens' code fills them. Set QUIVERLINE_SCREENSHOT_DIR to keep the pictures there
// (docs/screenshots/ui_<component>.png and ui_main_<component>.png are made that way).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include <rapidjson/document.h>

#include <cctype>
#include "ArtAssets.h"
#include "PictureSheet.h"
#include "UiPackagePictureSupport.h"
#include "UiPackageSupport.h"
#include "platform/engine/LayerColor.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIList.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIText.h"

namespace {

using namespace UiPictures;
using engine::Color4B;

// The left edges of the first two skill tiles, points.
constexpr float kSkillX[] = {191, 305};

// The battle screen as the first battle shows it: wallet, stage 12, ten arrows, the boss bar at
// two thirds, the first skill cooling down, the last one bought out.
void fillHud(ui::UIComponent& hud) {
    setText(hud, "goldText", "1250");
    setText(hud, "gemText", "36");
    setText(hud, "levelText", "12");
    setText(hud, "arrowNumber", "10");
    show(hud, "bossHP");
    hud.getChild<ui::UIProgressBar>("bossHP")->setValue(64);
    hud.getChild<ui::UIProgressBar>("skillBlock")->setValue(55);
    auto* hawk = hud.getChild<ui::UIComponent>("skillHawk");
    hawk->setGrayed(true);
    hawk->getChild("quantity")->setText("0");
    hud.getChild<ui::UIComponent>("skillHolywater")->getChild("quantity")->setText("2");
}

// The sky and meadow of a battle, the player's skeleton standing where the tutorial hand drags.
void addField(engine::Node* scene) {
    PictureSheet::addGradientSky(scene);
    PictureSheet::addMeadows(scene, {130}, 130, 14);
    PictureSheet::holdStill(scene, ArtAssets::spine().newAnim("player", 1.0f), {255, 130},
                            [](skeleton::SkeletonNode& player) {
                                player.setSkin("armor_01");
                                player.setAttachment("bow", "bow_01");
                                player.setAttachment("cord", "cord_01");
                                player.setAttachment("hat", "hat_01");
                                player.setAnimation(0, "idle", true);
                                player.update(0.0f);
                            });
}

// One picture: `component` of `package` filled by `fill`; over the battle screen behind a dim when
// it is a popup of the battle.
PictureSheet::Frame picture(const char* package, const char* component, const Fill& fill, bool popup,
                            const std::string& file) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();  // each picture runs its own scene
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
    engine::Scene* scene = engine::Scene::create();
    ui::UIRoot* root = ui::UIRoot::create(scene);
    if (std::string(package) == "IngameScreen") {
        addField(scene);
        if (popup) {
            if (ui::UIComponent* hud = add(root, "IngameScreen", "InGame")) fillHud(*hud);
            auto* dim = ui::UIComponent::create();
            dim->setSize(1280, 720);
            root->addChild(dim);
            dim->getDisplayNode()->addChild(engine::LayerColor::create(Color4B(0, 0, 0, 150), 1280, 720));
        }
    }
    if (ui::UIComponent* screen = add(root, package, component)) fill(*screen);
    return PictureSheet::render(scene, file);
}

void nothing(ui::UIComponent&) {}

// The banner, the sun and the video badge the result popups play, when the skeletons are there.
void addResultSkeletons(ui::UIComponent& screen, const char* banner) {
    ui::UIObject* board = screen.getChild("board");
    addSkeleton(board, banner, "animation2", 0.3f, board->getWidth() / 2, board->getHeight() / 2);
    addSkeleton(screen.getChild("sunSpine"), "Sun_animation", "animation", 0.5f, 42, 15);
    ui::UIObject* ads = screen.getChild<ui::UIComponent>("screen")->getChild("adsButton");
    addSkeleton(ads, "reward_button", "animation", 0.4f, ads->getWidth() / 2, ads->getHeight() / 2);
}

// A result screen as its popup fills it at level 12: the reward counts, its title (`winText` or
// `loseText`) shown, and its banner's skeletons over the board.
void fillResult(ui::UIComponent& screen, const char* gold, const char* gems, const char* title,
                const char* banner) {
    auto* board = screen.getChild<ui::UIComponent>("screen");
    setText(*board, "goldText", gold);
    setText(*board, "gemText", gems);
    setText(*board, "levelText", "12");
    show(*board, title);
    addResultSkeletons(screen, banner);
}

// --- The shop ---------------------------------------------------------------------------------------

// What an offer is called until the language files name it: "bow_silver_chest" is "Silver Bow Chest".
std::string offerName(const std::string& name) {
    static const std::map<std::string, std::string> names = {
        {"gold_pack_1", "Handful of Gold"}, {"gold_pack_2", "Sack of Gold"}, {"gold_pack_3", "Pile of Gold"},
        {"gold_pack_4", "Hoard of Gold"},   {"gem_pack_1", "Pinch of Gems"}, {"gem_pack_2", "Pouch of Gems"},
        {"gem_pack_3", "Bag of Gems"},      {"gem_pack_4", "Chest of Gems"}, {"gem_pack_5", "Gem Trade"},
        {"gem_pack_6", "Big Gem Trade"},    {"bow_07", "Frost Charger"}};
    auto found = names.find(name);
    if (found != names.end()) return english(name, found->second);
    const size_t first = name.find('_'), second = name.find('_', first + 1);
    if (second != std::string::npos && name.compare(second, std::string::npos, "_chest") == 0) {
        auto capital = [](std::string word) {
            word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
            return word;
        };
        return english(name, capital(name.substr(first + 1, second - first - 1)) + " " +
                                 capital(name.substr(0, first)) + " Chest");
    }
    return english(name, name);
}

const char* const kSupplyNames[] = {"Healing Potion", "Shield",       "Attack Boost", "Guide Line",
                                    "Holy Water",     "Holy Barrier", "Holy Attack",  "Hawk"};

// One offer cell as the shop builds it: its name, picture, price (gold, gems or money) and what it
// gives (gold, gems, a support item's count) or, on the chest tab, how many of it are held.
void fillCell(ui::UIComponent& cell, const rapidjson::Value& offer, int tab, int held) {
    const std::string name = offer["name"].GetString();
    if (tab == 3) {
        const int type = number(offer, "itemType");
        setText(cell, "itemName", english("item_0" + std::to_string(type + 1), kSupplyNames[type]));
    } else {
        setText(cell, "itemName", offerName(name));
    }
    cell.getChild("icon")->setIcon("ui://MainScreen/" + name);
    const double price = offer["price"].GetDouble();
    switch (number(offer, "priceType")) {
        case 0:
            hide(cell, "moneyText");
            setText(cell, "priceText", format("%d", price));
            hide(cell, "iconGem");
            break;
        case 1:
            hide(cell, "moneyText");
            setText(cell, "priceText", format("%d", price));
            hide(cell, "iconGold");
            break;
        default:
            for (const char* unused : {"priceText", "iconGold", "iconGem"}) hide(cell, unused);
            setText(cell, "moneyText", format("$ %.2f", price));
    }
    const int quantity = number(offer, "quantity");
    if (tab == 2) {
        hide(cell, "itemDetail");
        if (held > 0) {
            setText(cell, "itemValue", format("x %d", held));
            for (const char* shown : {"priceText", "iconGold", "iconGem", "moneyText"}) hide(cell, shown);
        }
    } else if (tab == 3) {
        hide(cell, "coinNumber");
        hide(cell, "gemNumber");
        setText(cell, "itemNumber", format("x %d", quantity));
    } else {
        const bool gold = number(offer, "rewardType") == 0;
        show(cell, "coinNumber", gold);
        show(cell, "gemNumber", !gold);
        setText(cell, "itemNumber", format("%d", quantity));
    }
}

const char* const kShopTabs[] = {"goldTab", "gemTab", "gearsTab", "miscTab", "packTab"};
const char* const kShopFiles[] = {"gold_pack.json", "gem_pack.json", "chest.json", "misc_pack.json",
                                  "promo_pack.json"};

// What the wallet and the inventory hold while a shop picture is taken.
struct Holding {
    int gold = 12500;
    int gems = 340;
    std::map<std::string, int> chests;  // held chests by name
};

// A promo pack's price on its button: money as the store shows it, gold or gems as a count and
// the currency's word.
std::string promoPrice(const rapidjson::Value& pack) {
    const double price = pack["price"].GetDouble();
    switch (number(pack, "priceType")) {
        case 0:
            return format("%d ", price) + english("gold", "Gold");
        case 1:
            return format("%d ", price) + english("gem", "Gems");
        default:
            return format("%.2f $", price);
    }
}

// The shop as it opens on `tab` (0 gold .. 4 promo): the wallet, the tab labels, the open tab's
// cells in file order, the left arrow greyed at the start of the list.
void fillShop(ui::UIComponent& shop, int tab, const Holding& holding) {
    setText(shop, "goldText", std::to_string(holding.gold));
    setText(shop, "gemText", std::to_string(holding.gems));
    const char* keys[] = {"gold", "gem", "gears", "misc", "pack"};
    const char* words[] = {"Gold", "Gems", "Gear", "Items", "Packs"};
    for (int i = 0; i < 5; ++i) {
        auto* button = shop.getChild<ui::UIComponent>(kShopTabs[i]);
        ASSERT_NE(button, nullptr) << kShopTabs[i];
        button->getController("control")->setSelectedPage(i == tab ? "active" : "deactive");
        auto* title = button->getChild<ui::UIText>("title");
        ASSERT_NE(title, nullptr) << kShopTabs[i];
        title->setText(english(keys[i], words[i]));
        title->setBold(true);
        title->setColor(i == tab ? Color4B(255, 255, 255, 255) : Color4B(102, 51, 0, 255));
    }
    shop.getController("type")->setSelectedPage(tab == 4 ? "promo" : "normal");
    shop.getChild(tab == 4 ? "lArrowP" : "lArrow")->setGrayed(true);
    const rapidjson::Document offers = UiPackages::readConfig(kShopFiles[tab]);
    auto* list = shop.getChild<ui::UIList>(tab == 4 ? "listPromo" : "list");
    ASSERT_NE(list, nullptr);
    for (const auto& offer : offers["data"].GetArray()) {
        auto* cell = list->addItem()->as<ui::UIComponent>();
        ASSERT_NE(cell, nullptr);
        const std::string name = offer["name"].GetString();
        if (tab < 4) {
            auto count = holding.chests.find(name);
            fillCell(*cell, offer, tab, count == holding.chests.end() ? 0 : count->second);
            continue;
        }
        cell->getChild("priceButton")->setText(promoPrice(offer));
        ui::UIObject* anim = cell->getChild("anim");
        addSkeleton(anim, name + "_shop", "animation", 0.4f, anim->getWidth() / 2, anim->getHeight() / 2,
                    "shop");
    }
    list->setSelectedIndex(0);
    list->refresh();
}

// One picture of the package "MainScreen": the shop open on `tab` when `tab` is 0..4, then
// `component` over it filled by `fill`.
PictureSheet::Frame shopPicture(int tab, const char* component, const Fill& fill, const std::string& file,
                                const Holding& holding = {}) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
    engine::Scene* scene = PictureSheet::skyScene();
    ui::UIRoot* root = ui::UIRoot::create(scene);
    if (tab >= 0) {
        if (ui::UIComponent* shop = add(root, "MainScreen", "ShopScene")) fillShop(*shop, tab, holding);
    }
    if (component) {
        if (ui::UIComponent* screen = add(root, "MainScreen", component)) fill(*screen);
    }
    return PictureSheet::render(scene, file);
}

class UiPackagePictures : public ::testing::Test {
protected:
    ArtAssets art;
    UiPackages packages;
};

}  // namespace

TEST_F(UiPackagePictures, TheStartAndLoadingScreens) {
    auto progress = [](float main, float sub, bool done) {
        return [=](ui::UIComponent& screen) {
            screen.getChild<ui::UIProgressBar>("mainProgress")->setValue(main);
            screen.getChild<ui::UIProgressBar>("subProgress")->setValue(sub);
            show(screen, "arrow", done);
        };
    };
    PictureSheet::Frame start =
        picture("Loading", "Loading", progress(100, 100, true), false, "ui_Loading.png");
    // The title stands over the sky, the hint between it and the bars.
    EXPECT_FALSE(PictureSheet::near(start.at(640, 560), Color4B(0x8F, 0xD3, 0xFF, 255), 30)) << "the title";
    picture("Loading", "LoadScene", progress(62, 48, false), false, "ui_LoadScene.png");
}

TEST_F(UiPackagePictures, TheBattleScreenKeepsTheMiddleOfTheFieldClear) {
    PictureSheet::Frame plain = picture("IngameScreen", "InGame", fillHud, false, "ui_InGame.png");
    // The field shows through the middle of the screen: sky above the meadow.
    const Color4B middle = plain.at(640, 380);
    EXPECT_GT(middle.b, middle.r) << "sky blue in the middle of the field";
    EXPECT_TRUE(PictureSheet::near(plain.at(900, 300), plain.at(900, 302), 4)) << "nothing drawn there";
    // The cooldown shade darkens the left of the shield's tile (55 % left) and not its right.
    const Color4B shaded = plain.at(kSkillX[1] + 24, 720 - 640), clear = plain.at(kSkillX[1] + 80, 720 - 640);
    EXPECT_LT(shaded.r + shaded.g + shaded.b + 150, clear.r + clear.g + clear.b) << "the shade shows";

    picture(
        "IngameScreen", "InGame",
        [](ui::UIComponent& hud) {
            fillHud(hud);
            for (const char* name : {"tutorialBox", "tutorialText", "hand", "tutorialSkill", "skillHand"})
                show(hud, name);
        },
        false, "ui_InGame_tutorial.png");
}

TEST_F(UiPackagePictures, TheResultScreens) {
    auto win = [](ui::UIComponent& screen) { fillResult(screen, "120", "3", "winText", "win"); };
    picture("IngameScreen", "WinScreen", win, true, "ui_WinScreen.png");
    picture(
        "IngameScreen", "WinScreen",
        [&](ui::UIComponent& screen) {
            win(screen);
            auto* board = screen.getChild<ui::UIComponent>("screen");
            show(*board, "tutorial");
            board->getChild("nextButton")->setGrayed(true);
            board->getChild("replayButton")->setGrayed(true);
        },
        true, "ui_WinScreen_tutorial.png");
    picture(
        "IngameScreen", "LoseScreen",
        [](ui::UIComponent& screen) { fillResult(screen, "45", "1", "loseText", "lose"); }, true,
        "ui_LoseScreen.png");
}

TEST_F(UiPackagePictures, ThePopupsOfTheBattle) {
    for (const char* page : {"die", "out"}) {
        picture(
            "IngameScreen", "DieOutPopup",
            [page](ui::UIComponent& popup) {
                popup.getController("state")->setSelectedPage(page);
                if (std::string(page) == "out")
                    setText(popup, "detailText", "Refill your quiver and keep shooting!");
            },
            true, std::string("ui_DieOutPopup_") + page + ".png");
    }
    picture("IngameScreen", "PauseScene", nothing, true, "ui_PauseScene.png");
    picture("IngameScreen", "SkipPopup", nothing, true, "ui_SkipPopup.png");
    picture("IngameScreen", "PopupFail", nothing, true, "ui_PopupFail.png");
    picture(
        "IngameScreen", "EffectScene",
        [](ui::UIComponent& effect) {
            ui::UIObject* anim = effect.getChild("anim");
            addSkeleton(anim, "coin", "animation", 0.5f, anim->getWidth() / 2, anim->getHeight() / 2);
        },
        true, "ui_EffectScene.png");
}

TEST_F(UiPackagePictures, TheShopOnEachTab) {
    PictureSheet::Frame gold = shopPicture(0, nullptr, nothing, "ui_main_ShopScene.png");
    // Four whole cards stand on the board, the open tab's label is white on blue.
    EXPECT_FALSE(PictureSheet::near(gold.at(640, 720 - 450), Color4B(0xB2, 0x78, 0x40, 255), 20)) << "a card";
    shopPicture(1, nullptr, nothing, "ui_main_ShopScene_gem.png");
    shopPicture(3, nullptr, nothing, "ui_main_ShopScene_misc.png");
    // The chest tab with two bronze bow chests held: that cell shows "x 2" in place of its price.
    Holding twoChests;
    twoChests.chests["bow_bronze_chest"] = 2;
    shopPicture(2, nullptr, nothing, "ui_main_Slot1Button.png", twoChests);
    shopPicture(4, nullptr, nothing, "ui_main_promoItem.png");
}

TEST_F(UiPackagePictures, TheShopsPopups) {
    // A chest opened: the bow it gave, over the chest tab.
    shopPicture(
        2, "ShopPopUp",
        [](ui::UIComponent& popup) {
            setText(popup, "lableText", english("you_got", "You got"));
            popup.getChild("image")->setIcon("ui://MainScreen/bow_07");
            setText(popup, "itemName", offerName("bow_07") + " x1");
            popup.getChild("okButton")->setText(english("ok", "OK"));
            for (const char* name : {"lableText", "image", "itemName", "okButton"}) show(popup, name);
            ui::UIObject* n8 = popup.getChild("n8");
            addSkeleton(n8, "Chest", "effect", 0.5f, n8->getWidth() / 2, n8->getHeight() / 2, "default");
        },
        "ui_main_ShopPopUp.png");
    // The question before a support item is bought, over the item tab.
    shopPicture(
        3, "ConfirmPopup",
        [](ui::UIComponent& popup) {
            setText(popup, "detailText", english("confirm_purchase", "Do you want to buy this?"));
            popup.getChild("yesButton")->setText(english("yes", "Yes"));
            popup.getChild("noButton")->setText(english("no", "No"));
        },
        "ui_main_ConfirmPopup.png");
    // A gold chest priced in gems the wallet cannot pay.
    Holding fewGems;
    fewGems.gems = 12;
    shopPicture(
        2, "PopupFail",
        [](ui::UIComponent& popup) {
            setText(popup, "detailText", english("not_enough_resource_2", "Not enough gems!"));
            popup.getChild("okButton")->setText(english("ok", "OK"));
        },
        "ui_main_PopupFail.png", fewGems);
    // A promo pack's offer, opened from the menu's promo list (drawn here over the plain sky until
    // the menu is there).
    shopPicture(
        -1, "PromoPopUp",
        [](ui::UIComponent& popup) {
            popup.getChild("priceButton")->setText(format("%.2f $", 1.99));
            ui::UIObject* anim = popup.getChild("anim");
            addSkeleton(anim, "starter_pack_shop", "animation", 0.4f, anim->getWidth() / 2,
                        anim->getHeight() / 2, "mainmenu");
        },
        "ui_main_PromoPopUp.png");
}
