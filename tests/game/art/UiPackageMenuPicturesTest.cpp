// The main menu and the screens it opens drawn by the software rasteriser the way the game shows
// them, filled as their code fills them for a real player: the menu with its numbers and promo
// list, each popup over the menu. Set QUIVERLINE_SCREENSHOT_DIR to keep the pictures there
// (docs/screenshots/ui_main_<component>.png are made that way).
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ArtAssets.h"
#include "PictureSheet.h"
#include "UiPackagePictureSupport.h"
#include "UiPackageSupport.h"
#include "game/app/Utils.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIList.h"
#include "platform/ui/UIProgressBar.h"

namespace {

using namespace UiPictures;
using engine::Color4B;

// A "value" of configs/level.json's "exp" list: the experience that leaves level `level`.
int expToLeave(int level) {
    const rapidjson::Document doc = UiPackages::readConfig("level.json");
    return doc["exp"][level].GetInt();
}

// What a returning player's save holds while a menu picture is taken.
struct Player {
    int level = 12;
    int exp = 96;
    int gold = 12500;
    int gems = 340;
    int skillPoints = 2;
    int latestStage = 11;                   // the stage manager's latest stage index
    std::map<std::string, int> promoWaits;  // seconds until a bought promo pack is back
    std::vector<std::string> promosGone;    // one-time packs already bought
};

// The menu as it opens for `player`: titles, numbers, the promo list in index order with the bought
// ones waiting under their timer, the first item selected and the up arrow greyed; the archer on
// the path.
void fillMenu(ui::UIComponent& menu, const Player& player) {
    const struct {
        const char* name;
        const char* key;
        const char* meanwhile;
    } titles[] = {{"skillTitle", "skill", "Skills"},         {"shopTitle", "shop", "Shop"},
                  {"armoryTitle", "armory", "Armory"},       {"arenaTitle", "arena", "Arena"},
                  {"survivalTitle", "survival", "Survival"}, {"nextLabel", "next", "Next"},
                  {"replayLabel", "replay", "Replay"}};
    for (const auto& title : titles) setText(menu, title.name, english(title.key, title.meanwhile));
    auto* bar = menu.getChild<ui::UIProgressBar>("levelBar");
    ASSERT_NE(bar, nullptr);
    bar->setMax(expToLeave(player.level));
    bar->setValue(player.exp);
    setText(menu, "lvlLabel", std::to_string(player.level));
    menu.getChild("goldButton")->setText(std::to_string(player.gold));
    menu.getChild("gemButton")->setText(std::to_string(player.gems));
    setText(*menu.getChild<ui::UIComponent>("skillButton"), "skillPoint", std::to_string(player.skillPoints));
    auto* replay = menu.getChild<ui::UIComponent>("replayButton");
    replay->setText(std::to_string(player.latestStage));
    setText(*replay, "stage", english("stage", "Stage"));
    auto* list = menu.getChild<ui::UIList>("lstPromo");
    ASSERT_NE(list, nullptr);
    const rapidjson::Document promos = UiPackages::readConfig("promo_pack.json");
    for (int index = 1; index <= static_cast<int>(promos["data"].Size()); ++index) {
        for (const auto& pack : promos["data"].GetArray()) {
            if (number(pack, "index") != index) continue;
            const std::string name = pack["name"].GetString();
            if (std::find(player.promosGone.begin(), player.promosGone.end(), name) !=
                player.promosGone.end())
                break;
            auto* item = list->addItem()->as<ui::UIComponent>();
            ASSERT_NE(item, nullptr);
            item->setIcon("ui://MainScreen/" + name);
            auto wait = player.promoWaits.find(name);
            if (wait != player.promoWaits.end()) {
                item->getChild("icon")->setGrayed(true);
                item->setTouchable(false);
                show(*item, "discount");
                setText(*item, "time", Utils::toHourMinSecString(wait->second));
            }
        }
    }
    list->setSelectedIndex(1);
    list->refresh();
    menu.getChild("upArrow")->setGrayed(true);
    if (list->getChildren().size() <= 3) hide(menu, "downArrow");
    // The archer on the path, where the menu stands it: mid-window, its feet as high as "n71" less 10.
    ui::UIObject* archer = menu.getChild("animation");
    const float feet = menu.getChild("n71")->getHeight() - 10;
    const bool ownArcher = engine::FileUtils::getInstance()->isFileExist("anims/Main_Screen.json");
    addSkeleton(archer, ownArcher ? "Main_Screen" : "player", ownArcher ? "move" : "idle", 0.3f, 640, feet,
                ownArcher ? nullptr : "armor_01");
}

class UiPackageMenuPictures : public ::testing::Test {
protected:
    ArtAssets art;
    UiPackages packages;
};

}  // namespace

TEST_F(UiPackageMenuPictures, TheMainMenu) {
    // A returning player at level 12 who has bought no promo pack yet: all five are listed.
    const Player player;
    auto menu = [&](ui::UIComponent& screen) { fillMenu(screen, player); };
    PictureSheet::Frame frame = mainPicture({{"MainScene", menu}}, "ui_main_MainScene.png");
    // The path the archer walks stays clear of the tiles: sand beside his feet.
    const Color4B path = frame.at(760, 200 - 10);
    EXPECT_GT(path.r, path.b + 40) << "sand, not a button";
    // The same player after buying the starter pack (gone for good) and today's daily pack (back at
    // midnight): the daily pack waits greyed under its timer, so the list starts with it.
    Player bought = player;
    bought.promosGone = {"starter_pack"};
    bought.promoWaits["daily_pack"] = 5 * 3600 + 42 * 60 + 17;
    mainPicture({{"MainScene", [&](ui::UIComponent& screen) { fillMenu(screen, bought); }}},
                "ui_main_itemPromo2.png");
}
