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
#include "UiPackagePlayerSave.h"
#include "UiPackageSupport.h"
#include "game/app/LanguageManager.h"
#include "game/app/Utils.h"
#include "platform/ui/Controller.h"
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

// One day's reward of configs/daily_rewards.json: 0 gold, 1 gems, and how much.
struct DayReward {
    int type;
    int value;
};

// The calendar's rewards from their file once it is shipped; meanwhile a week the file could hold.
std::vector<DayReward> dailyRewards() {
    if (engine::FileUtils::getInstance()->isFileExist("configs/daily_rewards.json")) {
        std::vector<DayReward> rewards;
        const rapidjson::Document doc = UiPackages::readConfig("daily_rewards.json");
        for (const auto& entry : doc.GetArray())
            rewards.push_back({number(entry, "rewardType"), number(entry, "rewardValue")});
        return rewards;
    }
    return {{0, 500}, {0, 1000}, {1, 5}, {0, 2000}, {1, 10}, {0, 5000}, {1, 30}};
}

// The calendar as it opens after `claimed` days of the week, with the day's reward `due` or not.
void fillDaily(ui::UIComponent& daily, int claimed, bool due) {
    const std::vector<DayReward> rewards = dailyRewards();
    const std::vector<ui::UIObject*> days = daily.getChildrenInGroup("daily");
    ASSERT_LE(days.size(), rewards.size());
    const int chosen = due ? claimed : claimed - 1;
    for (size_t i = 0; i < days.size(); ++i) {
        auto* day = dynamic_cast<ui::UIComponent*>(days[i]);
        ASSERT_NE(day, nullptr);
        setText(*day, "title", english("day", "Day") + " " + std::to_string(i + 1));
        ui::Controller* button = day->getController("button");
        button->setSelectedPage("inactive");
        setText(*day, "rewardText", std::to_string(rewards[i].value));
        show(*day, "gem", rewards[i].type == 1);
        show(*day, "gold", rewards[i].type == 0);
        if (static_cast<int>(i) == chosen) button->setSelectedPage("active");
        if (static_cast<int>(i) < claimed) button->setSelectedPage("disabled");
    }
    ui::UIObject* claim = daily.getChild("claimButton");
    claim->setText(english("claim", "Claim"));
    claim->setGrayed(!due);
    claim->setTouchable(due);
}

// The settings in language `code` ("en" at index 0, "vi" at 1) with the music and sound on and the
// vibration off.
void fillSettings(ui::UIComponent& settings, const Player& player, const std::string& code, int index) {
    const struct {
        const char* name;
        const char* key;
        const char* en;
        const char* vi;
    } labels[] = {{"settingLabel", "settings", "Settings", "Cài đặt"},
                  {"soundLabel", "sound", "Sound", "Âm thanh"},
                  {"musicLabel", "music", "Music", "Nhạc"},
                  {"languageLabel", "language", "Language", "Ngôn ngữ"},
                  {"vibrateLabel", "vibrate", "Vibrate", "Rung"}};
    for (const auto& label : labels)
        setText(settings, label.name, textIn(code, label.key, code == "en" ? label.en : label.vi));
    setText(settings, "languageText", textIn(code, index == 0 ? "lang_en" : "lang_vi", ""));
    setText(settings, "goldText", std::to_string(player.gold));
    setText(settings, "diamondText", std::to_string(player.gems));
    settings.getChild<ui::UIComponent>("musicButton")->getController("switch")->setSelectedIndex(1);
    settings.getChild<ui::UIComponent>("soundButton")->getController("switch")->setSelectedIndex(1);
    settings.getChild<ui::UIComponent>("vibrateButton")->getController("switch")->setSelectedIndex(0);
    show(settings, "leftArrow", index > 0);
    show(settings, "rightArrow", index < 1);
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

TEST_F(UiPackageMenuPictures, TheMenusPopups) {
    const Player player;
    auto menu = [&](ui::UIComponent& screen) { fillMenu(screen, player); };
    // Three days claimed, the fourth due today; then the same week once today's is claimed.
    mainPicture({{"MainScene", menu},
                 {"DailyScene", [](ui::UIComponent& daily) { fillDaily(daily, 3, true); }, true}},
                "ui_main_DailyScene.png");
    mainPicture({{"MainScene", menu},
                 {"DailyScene", [](ui::UIComponent& daily) { fillDaily(daily, 4, false); }, true}},
                "ui_main_DailyScene_claimed.png");
    mainPicture(
        {{"MainScene", menu},
         {"SettingScene", [&](ui::UIComponent& settings) { fillSettings(settings, player, "en", 0); }}},
        "ui_main_SettingScene.png");
    mainPicture(
        {{"MainScene", menu},
         {"SettingScene", [&](ui::UIComponent& settings) { fillSettings(settings, player, "vi", 1); }}},
        "ui_main_SettingScene_vi.png");
    mainPicture({{"MainScene", menu},
                 {"RatePopup",
                  [](ui::UIComponent& rate) {
                      setText(rate, "textDetail",
                              english("rate_detail", "Enjoying the meadow? Give us five stars!"));
                      setText(rate, "textNo", english("rate_no", "No, thanks"));
                      setText(rate, "textLater", english("rate_later", "Later"));
                      setText(rate, "textRate", english("rate_text", "Rate now"));
                  }}},
                "ui_main_RatePopup.png");
    mainPicture({{"MainScene", menu},
                 {"QuitPopup",
                  [](ui::UIComponent& quit) {
                      setText(quit, "detailText", english("quit_game", "Quit the game?"));
                      quit.getChild("yesButton")->setText(english("yes", "Yes"));
                      quit.getChild("noButton")->setText(english("no", "No"));
                  }}},
                "ui_main_QuitPopup.png");
    mainPicture({{"MainScene", menu},
                 {"ArenaScene",
                  [](ui::UIComponent& arena) {
                      setText(arena, "detailText", english("coming_soon", "Coming soon!"));
                      arena.getChild("okButton")->setText(english("ok", "OK"));
                  },
                  true}},
                "ui_main_ArenaScene.png");
}

TEST_F(UiPackageMenuPictures, TheFirstGuideOverTheMenu) {
    // A new player back from the first battles (tutorial step 5): the guide points at the armory.
    UiPlayerSave save;
    LanguageManager::_singleton->load();
    Player newPlayer;
    newPlayer.level = 2;
    newPlayer.exp = 10;
    newPlayer.gold = 5230;
    newPlayer.gems = 52;
    newPlayer.latestStage = 1;
    PictureSheet::Frame frame =
        mainPicture({{"MainScene", [&](ui::UIComponent& menu) { fillMenu(menu, newPlayer); }},
                     {"TutorialScene", [](ui::UIComponent& view) { fillTutorial(view, 1, 2); }}},
                    "ui_main_TutorialScene.png");
    // The armory tile shows bright through the dim; the shop tile beside it stays dimmed.
    const Color4B armory = frame.at(250, 720 - 575), shop = frame.at(578, 720 - 575);
    EXPECT_GT(armory.r + armory.g + armory.b, shop.r + shop.g + shop.b + 120);
}
