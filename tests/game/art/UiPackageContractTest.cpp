// The shipped screen packages against the names the screens' code looks up: each loads without a
// warning, every named object exists with its kind, the controllers, pages and transitions are
// there and about as long as the screens expect, every offer and equipment item has its icon at the
// size the shop shows it, and the generator's check passes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GeneratorCheck.h"
#include "UiPackageSupport.h"
#include "platform/engine/Label.h"
#include "platform/ui/Controller.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIList.h"
#include "platform/ui/UILoader.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIText.h"

namespace {

enum class Kind { Button, ProgressBar, Text, Group, Component, Image, Loader, List, Any };

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Button:
            return "button";
        case Kind::ProgressBar:
            return "progressBar";
        case Kind::Text:
            return "text";
        case Kind::Group:
            return "group";
        case Kind::Component:
            return "component";
        case Kind::Image:
            return "image";
        case Kind::Loader:
            return "loader";
        case Kind::List:
            return "list";
        case Kind::Any:
            return "any";
    }
    return "?";
}

bool isKind(ui::UIObject* object, Kind kind) {
    switch (kind) {
        case Kind::Button:
            return dynamic_cast<ui::UIButton*>(object) != nullptr;
        case Kind::ProgressBar:
            return dynamic_cast<ui::UIProgressBar*>(object) != nullptr;
        case Kind::Text:
            return dynamic_cast<ui::UIText*>(object) != nullptr;
        case Kind::Group:
            return dynamic_cast<ui::UIGroup*>(object) != nullptr;
        case Kind::Component:
            return dynamic_cast<ui::UIComponent*>(object) != nullptr;
        case Kind::Image:
            return dynamic_cast<ui::UIImage*>(object) != nullptr;
        case Kind::Loader:
            return dynamic_cast<ui::UILoader*>(object) != nullptr;
        case Kind::List:
            return dynamic_cast<ui::UIList*>(object) != nullptr;
        case Kind::Any:
            return true;
    }
    return false;
}

// `path` is a child's name, or names through component children ("screen/nextButton").
ui::UIObject* find(ui::UIComponent* top, const std::string& path) {
    // Each turn consumes one name of the path. For "subProgress/arrow" the first slash is at 11,
    // so "subProgress" is looked up, start becomes 12, and the second turn finds no slash and
    // returns the child "arrow".
    ui::UIComponent* at = top;
    size_t start = 0;
    while (at) {
        size_t slash = path.find('/', start);
        // On the last name slash is npos, and npos - start is still a huge count, which substr
        // cuts off at the end of the string.
        ui::UIObject* child = at->getChild(path.substr(start, slash - start));
        if (slash == std::string::npos) return child;
        // A missing child, or one that cannot hold children, turns into null here and ends the
        // loop, so a broken path gives nullptr just as a missing last name does. Progress bars and
        // buttons have to pass this cast too, as paths such as "skillHeal/price" and
        // "goldButton/title" go through them.
        at = dynamic_cast<ui::UIComponent*>(child);
        start = slash + 1;
    }
    return nullptr;
}

// The visibility expected right after the component is built, before any screen code has touched
// it. Either leaves it unchecked.
enum class First { Shown, Hidden, Either };

// One expected object. A row that gives only path and kind also demands that the object starts
// visible, because first defaults to Shown; hidden objects must say so.
struct Named {
    // An owned string, since many paths are joined at run time, such as "screen/" + button, and
    // would not outlive the expression as a plain pointer.
    std::string path;
    Kind kind;
    First first = First::Shown;
};

struct Screen {
    const char* package;
    const char* component;
    std::vector<Named> names;
    bool fullScreen = true;  // 1280 x 720; cells and buttons have their own size
};

// The order matters: the layout test walks this list and expects each tile to start at or right of
// the end of the one before. The spellings are lookup keys and must match the package exactly,
// "skillBarier" included.
const std::vector<const char*> kSkills = {"skillHeal",      "skillBlock",  "skillAttack",     "skillGuide",
                                          "skillHolywater", "skillBarier", "skillHolyattack", "skillHawk"};

// The win and lose screens share their make: the board (and what stands `beside` it), then under
// "screen" the buttons, the numbers, the title (hidden until the screen shows it), the reward lines
// and the tutorial hint (hidden).
std::vector<Named> resultScreen(const std::vector<Named>& beside, const std::vector<std::string>& buttons,
                                const std::string& title, const std::vector<std::string>& rewards) {
    std::vector<Named> names = {{"board", Kind::Any}};
    names.insert(names.end(), beside.begin(), beside.end());
    // Listed before its own children, so that if it is missing the failure names "screen" itself
    // and not the first button below it.
    names.push_back({"screen", Kind::Component});
    for (const std::string& button : buttons) names.push_back({"screen/" + button, Kind::Button});
    for (const char* number : {"goldText", "gemText", "levelLabel", "levelText"})
        names.push_back({std::string("screen/") + number, Kind::Text});
    names.push_back({"screen/" + title, Kind::Text, First::Hidden});
    for (const std::string& reward : rewards) names.push_back({"screen/" + reward, Kind::Text});
    names.push_back({"screen/tutorial", Kind::Group, First::Hidden});
    return names;
}

const std::vector<const char*> kShopTabs = {"goldTab", "gemTab", "gearsTab", "miscTab", "packTab"};

// The shop: wallet, tabs (each with its label's place), the two lists with their arrows (which shows
// is the screen controller's to say), the way out and the hidden flight holders.
std::vector<Named> shopScene() {
    std::vector<Named> names = {{"goldText", Kind::Text},
                                {"gemText", Kind::Text},
                                {"goldBox", Kind::Any},
                                {"exitButton", Kind::Button},
                                {"list", Kind::List, First::Either},
                                {"listPromo", Kind::List, First::Either},
                                {"animGold", Kind::Component, First::Hidden},
                                {"animGem", Kind::Component, First::Hidden}};
    for (const char* arrow : {"lArrow", "rArrow", "lArrowP", "rArrowP"})
        names.push_back({arrow, Kind::Button, First::Either});
    for (const char* tab : kShopTabs) {
        names.push_back({tab, Kind::Button});
        names.push_back({std::string(tab) + "/title", Kind::Text});
    }
    return names;
}

// The texts of an offer cell that its builder writes (they start empty).
const std::vector<const char*> kCellTexts = {"itemName", "itemNumber", "priceText", "moneyText", "itemValue"};

// One offer cell. Its builder mostly hides what an offer does not use (a gold price hides the gem
// icon and the money text, a held chest its price), so all of it starts shown.
std::vector<Named> offerCell() {
    std::vector<Named> names = {
        {"icon", Kind::Loader}, {"priceButton", Kind::Button}, {"itemDetail", Kind::Group}};
    for (const char* text : kCellTexts) names.push_back({text, Kind::Text});
    for (const char* icon : {"iconGold", "iconGem", "coinNumber", "gemNumber"})
        names.push_back({icon, Kind::Image});
    return names;
}

// The rating prompt, from the menu or after a won battle: its answers and the texts it writes.
std::vector<Named> ratePopup() {
    return {{"exitButton", Kind::Button}, {"noButton", Kind::Button}, {"laterButton", Kind::Button},
            {"rateButton", Kind::Button}, {"textDetail", Kind::Text}, {"textNo", Kind::Text},
            {"textLater", Kind::Text},    {"textRate", Kind::Text}};
}

// The skip question: the battle's and the guide screens' skip buttons open the same one, which writes
// the question and lays its titled answers over the two buttons.
std::vector<Named> skipPopup() {
    return {{"question", Kind::Text}, {"yesButton", Kind::Button}, {"noButton", Kind::Button}};
}

// The main menu: every button and what the menu writes into them, the player's numbers, the promo
// list with its arrows, and the holders its skeletons, flights and particles play in.
std::vector<Named> mainScene() {
    std::vector<Named> names = {{"levelBar", Kind::ProgressBar},
                                {"lvlLabel", Kind::Text},
                                {"skillButton/skillPoint", Kind::Text},
                                {"replayButton/title", Kind::Text},
                                {"replayButton/stage", Kind::Text},
                                {"replayLabel", Kind::Text},
                                {"nextLabel", Kind::Text},
                                {"goldButton/title", Kind::Text},
                                {"gemButton/title", Kind::Text},
                                {"lstPromo", Kind::List},
                                {"animGold", Kind::Any, First::Hidden},
                                {"animGem", Kind::Any, First::Hidden},
                                {"blockTouch", Kind::Any, First::Hidden}};
    for (const char* button : {"armoryButton", "shopButton", "skillButton", "arenaButton", "survivalButton",
                               "dailyButton", "rateButton", "moreButton", "settingButton", "replayButton",
                               "nextButton", "goldButton", "gemButton", "upArrow", "downArrow", "free_coin"})
        names.push_back({button, Kind::Button});
    for (const char* title : {"skillTitle", "shopTitle", "armoryTitle", "arenaTitle", "survivalTitle"})
        names.push_back({title, Kind::Text});
    for (const char* holder : {"animation", "n71", "flag", "blueFlag"}) names.push_back({holder, Kind::Any});
    return names;
}

// The armory: the wallet, tabs, the selected item's board, the upgrade panel, the list with its
// arrows, the character's preview and totals. The gem icon waits hidden behind the gold one.
std::vector<Named> armoryScene() {
    std::vector<Named> names = {{"gemBox/title", Kind::Text},
                                {"goldBox/title", Kind::Text},
                                {"Info", Kind::Group},
                                {"Bonus", Kind::Group},
                                {"ListItem", Kind::List},
                                {"aniCharacter", Kind::Any},
                                {"coinUpgrade/anim", Kind::Any},
                                {"iconGold", Kind::Image},
                                {"iconGem", Kind::Image, First::Hidden},
                                {"maxText", Kind::Text, First::Hidden}};
    for (const char* button : {"HatButton", "BowButton", "ArrowButton", "ClothesButton", "equipButton",
                               "coinUpgrade", "exitButton", "LArrow", "RArrow"})
        names.push_back({button, Kind::Button});
    for (const char* text :
         {"attackLabel", "attackText", "shotLabel", "shotText", "bonusText", "powerText", "priceText",
          "ItemStat", "ItemName", "equidTitle", "hpText", "arrText", "defText", "atkText"})
        names.push_back({text, Kind::Text});
    // Which stars show is the "rarity" controller's to say.
    for (const char* star : {"star1", "star2", "star3", "star4", "star5"})
        names.push_back({star, Kind::Image, First::Either});
    return names;
}

// The ten skill nodes of the skill screen, by skill.
const std::vector<const char*> kSkillNodes = {"skillExp",   "skillGold",     "skillAmmo", "skillAtk",
                                              "skillCRR",   "skillCRD",      "skillHP",   "skillDef",
                                              "skillBlock", "skillPenetrate"};
const std::set<std::string> kSkillRoots = {"skillExp", "skillAtk", "skillHP"};

// The skill screen: each node with its level, its holder for the selection box and, below the roots,
// the cord from the node above and the icon the screen reveals; the points, the description's
// holder, the level-up button in its block and the way out.
std::vector<Named> skillScene() {
    std::vector<Named> names = {{"lvlupButton", Kind::Button}, {"exitButton", Kind::Button},
                                {"buttonLabel", Kind::Text},   {"buttonLevel", Kind::Group},
                                {"skillPoint", Kind::Text},    {"skillText2", Kind::Any},
                                {"spTitle", Kind::Text}};
    for (const char* node : kSkillNodes) {
        const std::string at = node;
        names.push_back({at, Kind::Button});
        names.push_back({at + "/level", Kind::Text});
        names.push_back({at + "/anim", Kind::Any});
        if (kSkillRoots.count(at)) continue;
        names.push_back({at + "/line", Kind::Image});
        names.push_back({at + "/skill", Kind::Image});
    }
    names.push_back({"skillPenetrate/line2", Kind::Image});
    names.push_back({"skillPenetrate/line3", Kind::Image});
    return names;
}

// The daily calendar: its seven day cards (the members of "daily"), the claim button and the way out.
std::vector<Named> dailyScene() {
    std::vector<Named> names = {{"daily", Kind::Group},
                                {"claimButton", Kind::Button},
                                {"claimButton/title", Kind::Text},
                                {"exitButton", Kind::Button}};
    for (int day = 1; day <= 7; ++day) {
        const std::string cell = "day" + std::to_string(day);
        names.push_back({cell, Kind::Button});
        for (const char* text : {"/title", "/rewardText"}) names.push_back({cell + text, Kind::Text});
        // Which of the two shows is the day's reward's to say.
        for (const char* icon : {"/gem", "/gold"}) names.push_back({cell + icon, Kind::Image, First::Either});
    }
    return names;
}

// The settings: three switches, the language's arrows, the wallet and every label.
std::vector<Named> settingScene() {
    std::vector<Named> names;
    for (const char* button :
         {"exitButton", "musicButton", "soundButton", "vibrateButton", "leftArrow", "rightArrow"})
        names.push_back({button, Kind::Button});
    for (const char* text : {"goldText", "diamondText", "settingLabel", "soundLabel", "musicLabel",
                             "languageLabel", "vibrateLabel", "languageText"})
        names.push_back({text, Kind::Text});
    return names;
}

// The guide screen's pages, kind 1 to 9, and the control each draws (with where the real one is:
// its screen and its name there; "" for the armory's list cell after the worn item's).
struct GuideStep {
    const char* page;
    const char* control;
    const char* screen;
    const char* real;
};
const std::vector<GuideStep> kGuideSteps = {
    {"armory", "amoryButton", "MainScene", "armoryButton"},
    {"skill", "skillButton", "MainScene", "skillButton"},
    {"next", "nextButton", "MainScene", "nextButton"},
    {"powerup", "coinUpgrade", "ArmoryScene2", "coinUpgrade"},
    {"selectItem", "itemButton", "ArmoryScene2", ""},
    {"equip", "equipButton", "ArmoryScene2", "equipButton"},
    {"selectSkill", "skillAtk", "SkillScene", "skillAtk"},
    {"levelup", "lvlupButton", "SkillScene", "lvlupButton"},
    {"exit", "exitButton", "ArmoryScene2", "exitButton"},
};

// The guide screen: each kind's control and what the screen writes round it.
std::vector<Named> tutorialScene() {
    std::vector<Named> names = {{"armoryTitle", Kind::Text},
                                {"skillButton/skillPoint", Kind::Text},
                                {"skillTitle", Kind::Text},
                                {"nextTitle", Kind::Text},
                                {"coinUpgrade/anim", Kind::Any},
                                {"powerText", Kind::Text},
                                {"priceText", Kind::Text},
                                {"itemButton/icon", Kind::Loader},
                                {"itemButton/lockPanel", Kind::Any, First::Either},
                                {"itemButton/collectBar", Kind::ProgressBar},
                                {"skillAtk/level", Kind::Text},
                                {"buttonLabel", Kind::Text}};
    for (const GuideStep& step : kGuideSteps) names.push_back({step.control, Kind::Button});
    return names;
}

std::vector<Screen> contract() {
    std::vector<Named> loading = {{"mainProgress", Kind::ProgressBar},
                                  {"subProgress", Kind::ProgressBar},
                                  {"subProgress/arrow", Kind::Any},
                                  {"arrow", Kind::Any, First::Hidden},
                                  {"tapToStart", Kind::Text}};
    std::vector<Named> hud = {{"touchArea", Kind::Component},
                              {"pauseButton", Kind::Button},
                              {"goldPannel", Kind::Any},
                              {"goldText", Kind::Text},
                              {"diamonPannel", Kind::Any},
                              {"gemText", Kind::Text},
                              {"arrowNumber", Kind::Text},
                              {"levelLabel", Kind::Text},
                              {"levelText", Kind::Text},
                              {"bossHP", Kind::ProgressBar, First::Hidden},
                              {"tutorialBox", Kind::Any, First::Hidden},
                              {"tutorialText", Kind::Text, First::Hidden},
                              {"hand", Kind::Image, First::Hidden},
                              {"tutorialSkill", Kind::Any, First::Hidden},
                              {"skillHand", Kind::Image, First::Hidden}};
    const struct {
        const char* child;
        Kind kind;
    } skillParts[] = {{"", Kind::ProgressBar},
                      {"/quantity", Kind::Text},
                      {"/price", Kind::Group},
                      {"/priceText", Kind::Text}};
    for (const char* skill : kSkills) {
        // Held count or price: which one shows is the battle's to say.
        for (const auto& part : skillParts)
            hud.push_back(
                {std::string(skill) + part.child, part.kind, *part.child ? First::Either : First::Shown});
    }
    const std::vector<Named> win =
        resultScreen({{"sunSpine", Kind::Any}}, {"nextButton", "menuButton", "replayButton", "adsButton"},
                     "winText", {"rewardText"});
    const std::vector<Named> lose =
        resultScreen({}, {"menuButton", "armoryButton", "replayButton", "adsButton"}, "loseText",
                     {"rewardText1", "rewardText2"});
    std::vector<Named> dieOut = {
        {"popupLabel", Kind::Text},       {"popupLabel2", Kind::Text},      {"detailText", Kind::Text},
        {"goldButton", Kind::Button},     {"goldButton/title", Kind::Text}, {"fullButton", Kind::Button},
        {"fullButton/title", Kind::Text}, {"purchaseButton", Kind::Button}, {"noButton", Kind::Button},
        {"noButton/title", Kind::Text},   {"adsButton", Kind::Button}};
    std::vector<Named> pause = {{"title", Kind::Text},          {"menuButton", Kind::Button},
                                {"shopButton", Kind::Button},   {"replayButton", Kind::Button},
                                {"resumeButton", Kind::Button}, {"resumeButton/title", Kind::Text}};
    return {
        {"Loading", "Loading", loading},
        {"Loading", "LoadScene", loading},
        {"IngameScreen", "InGame", hud},
        {"IngameScreen", "WinScreen", win},
        {"IngameScreen", "LoseScreen", lose},
        {"IngameScreen", "DieOutPopup", dieOut},
        {"IngameScreen", "PauseScene", pause},
        {"IngameScreen", "SkipPopup", skipPopup()},
        {"IngameScreen",
         "PopupFail",
         {{"detailText", Kind::Text}, {"okButton", Kind::Button}, {"okButton/title", Kind::Text}}},
        {"IngameScreen",
         "EffectScene",
         {{"anim", Kind::Any}, {"goldBtn", Kind::Button}, {"gemBtn", Kind::Button}}},
        // A won battle may ask for a rating before its win popup.
        {"IngameScreen", "RatePopup", ratePopup()},
        {"MainScreen", "ShopScene", shopScene()},
        {"MainScreen", "Slot1Button", offerCell(), false},
        {"MainScreen",
         "promoItem",
         {{"anim", Kind::Component}, {"priceButton", Kind::Button}, {"priceButton/title", Kind::Text}},
         false},
        {"MainScreen",
         "PromoPopUp",
         {{"anim", Kind::Component},
          {"priceButton", Kind::Button},
          {"priceButton/title", Kind::Text},
          {"closeButton", Kind::Button}}},
        {"MainScreen",
         "ShopPopUp",
         {{"n8", Kind::Component},
          {"lableText", Kind::Text, First::Hidden},
          {"image", Kind::Loader, First::Hidden},
          {"itemName", Kind::Text, First::Hidden},
          {"okButton", Kind::Button, First::Hidden},
          {"okButton/title", Kind::Text}}},
        {"MainScreen",
         "ConfirmPopup",
         {{"detailText", Kind::Text},
          {"yesButton", Kind::Button},
          {"yesButton/title", Kind::Text},
          {"noButton", Kind::Button},
          {"noButton/title", Kind::Text}}},
        {"MainScreen",
         "PopupFail",
         {{"detailText", Kind::Text}, {"okButton", Kind::Button}, {"okButton/title", Kind::Text}}},
        {"MainScreen", "MainScene", mainScene()},
        {"MainScreen", "ArmoryScene2", armoryScene()},
        {"MainScreen", "SkillScene", skillScene()},
        {"MainScreen", "TutorialScene", tutorialScene()},
        // Every guide screen's skip button asks it over the menu, the armory or the skill tree.
        {"MainScreen", "SkipPopup", skipPopup()},
        {"MainScreen", "DailyScene", dailyScene()},
        {"MainScreen", "SettingScene", settingScene()},
        {"MainScreen", "RatePopup", ratePopup()},
        {"MainScreen",
         "QuitPopup",
         {{"yesButton", Kind::Button},
          {"yesButton/title", Kind::Text},
          {"noButton", Kind::Button},
          {"noButton/title", Kind::Text},
          {"pannel", Kind::Component},
          {"detailText", Kind::Text}}},
        {"MainScreen",
         "ArenaScene",
         {{"okButton", Kind::Button},
          {"okButton/title", Kind::Text},
          {"pannel", Kind::Component},
          {"detailText", Kind::Text}}},
        {"MainScreen",
         "ItemButton",
         {{"icon", Kind::Loader},
          {"lockPanel", Kind::Any, First::Hidden},
          {"collectBar", Kind::ProgressBar},
          {"collectBar/title", Kind::Text},
          {"background", Kind::Any}},
         false},
        {"MainScreen",
         "itemPromo2",
         {{"icon", Kind::Loader}, {"discount", Kind::Any, First::Hidden}, {"time", Kind::Text}},
         false},
    };
}

}  // namespace

TEST(UiPackageContract, EveryPackageLoadsWithoutAWarning) {
    UiPackages packages;
    EXPECT_FALSE(packages.loading->isEmpty());
    EXPECT_FALSE(packages.ingame->isEmpty());
    EXPECT_FALSE(packages.main->isEmpty());
    EXPECT_EQ(packages.loading->getName(), "Loading");
    EXPECT_EQ(packages.ingame->getName(), "IngameScreen");
    EXPECT_EQ(packages.main->getName(), "MainScreen");
    for (const std::string& line : packages.warnings) ADD_FAILURE() << line;
}

TEST(UiPackageContract, EveryNamedObjectExistsWithItsKindAndFirstVisibility) {
    UiPackages packages;
    for (const Screen& screen : contract()) {
        ui::UIObject* built = ui::UIPackage::createObject(screen.package, screen.component);
        auto* top = built ? built->as<ui::UIComponent>() : nullptr;
        ASSERT_NE(top, nullptr) << screen.package << "/" << screen.component;
        if (screen.fullScreen) {
            EXPECT_EQ(top->getSize(), engine::Size(1280, 720)) << screen.component;
        }
        for (const Named& named : screen.names) {
            ui::UIObject* object = find(top, named.path);
            ASSERT_NE(object, nullptr) << screen.component << ": no " << named.path;
            EXPECT_TRUE(isKind(object, named.kind))
                << screen.component << ": " << named.path << " is not a " << kindName(named.kind);
            if (named.first != First::Either) {
                EXPECT_EQ(object->isVisible(), named.first == First::Shown)
                    << screen.component << ": " << named.path;
            }
        }
    }
    // Building had nothing to complain about either (images found, fonts named).
    for (const std::string& line : packages.warnings) ADD_FAILURE() << line;
}

TEST(UiPackageContract, TheBattleScreenLeavesTheFieldToTheTouchArea) {
    UiPackages packages;
    auto* hud = ui::UIPackage::createObject("IngameScreen", "InGame")->as<ui::UIComponent>();
    ASSERT_NE(hud, nullptr);
    auto* touchArea = hud->getChild<ui::UIComponent>("touchArea");
    ASSERT_NE(touchArea, nullptr);
    // Index 0 is the bottom of the drawing order, so the other children get a touch before this
    // one does.
    EXPECT_EQ(hud->getChildIndex(touchArea), 0) << "under the rest of the display";
    EXPECT_TRUE(touchArea->isOpaque());
    EXPECT_EQ(touchArea->getSize(), engine::Size(1280, 720));
    // Everything drawn over the field but the buttons lets a touch through, so a drag that starts
    // on the quiver or a number still aims.
    for (ui::UIObject* child : hud->getChildren()) {
        // Skipped because they may take touches themselves. The skill tiles are progress bars, not
        // buttons, hence the second cast; it lets bossHP through unchecked as well. Only direct
        // children of the screen are looked at.
        if (child == touchArea || dynamic_cast<ui::UIButton*>(child) ||
            dynamic_cast<ui::UIProgressBar*>(child))
            continue;
        EXPECT_FALSE(child->isTouchable()) << child->getName() << " would swallow touches on the field";
    }
    // The eight skill buttons sit in one row along the bottom, left to right, about 96 points each.
    float previousRight = 0;
    for (const char* name : kSkills) {
        auto* skill = hud->getChild<ui::UIProgressBar>(name);
        ASSERT_NE(skill, nullptr) << name;
        // A tile at x 191 and 96 wide ends at 287, so the next may start at 287 but not before.
        // The first is measured against 0, the screen's left edge.
        EXPECT_GE(skill->getX(), previousRight) << name;
        // y grows downward here, so y plus height is the bottom edge, which must lie within the
        // last 20 points of the 720 high screen.
        EXPECT_GE(skill->getY() + skill->getHeight(), 700.0f) << name;
        EXPECT_LE(skill->getY() + skill->getHeight(), 720.0f) << name;
        EXPECT_GE(skill->getWidth(), 96.0f) << name;
        // The 0 to 100 range lets the cooldown be set as a percentage: a value of 55 means 55
        // percent.
        EXPECT_DOUBLE_EQ(skill->getMin(), 0.0) << name;
        EXPECT_DOUBLE_EQ(skill->getMax(), 100.0) << name;
        EXPECT_NE(skill->getChild("bar"), nullptr) << name << ": the cooldown shade";
        previousRight = skill->getX() + skill->getWidth();
    }
}

TEST(UiPackageContract, ControllersPagesAndTransitions) {
    UiPackages packages;
    auto* dieOut = ui::UIPackage::createObject("IngameScreen", "DieOutPopup")->as<ui::UIComponent>();
    ASSERT_NE(dieOut, nullptr);
    ui::Controller* state = dieOut->getController("state");
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->getPageCount(), 2);
    EXPECT_EQ(state->getPageName(0), "die");
    EXPECT_EQ(state->getPageName(1), "out");
    // Which buttons each page shows; the detail text serves both.
    const struct {
        const char* page;
        std::vector<const char*> shown, hidden;
    } pages[] = {{"die",
                  {"popupLabel", "detailText", "purchaseButton", "adsButton", "noButton"},
                  {"popupLabel2", "goldButton", "fullButton"}},
                 {"out",
                  {"popupLabel2", "detailText", "goldButton", "fullButton", "noButton"},
                  {"popupLabel", "purchaseButton", "adsButton"}}};
    for (const auto& page : pages) {
        state->setSelectedPage(page.page);
        for (const char* name : page.shown)
            EXPECT_TRUE(dieOut->getChild(name)->isDisplayed()) << page.page << " " << name;
        for (const char* name : page.hidden)
            EXPECT_FALSE(dieOut->getChild(name)->isDisplayed()) << page.page << " " << name;
    }

    const struct {
        const char* package;
        const char* component;
        const char* holder;  // "" the component itself, else a component child
        const char* transition;
        float minSeconds, maxSeconds;
    } transitions[] = {{"IngameScreen", "InGame", "", "t1", 1.2f, 1.8f},
                       {"IngameScreen", "InGame", "", "skill", 0.8f, 1.2f},
                       {"IngameScreen", "WinScreen", "screen", "anim", 0.5f, 2.0f},
                       {"IngameScreen", "LoseScreen", "screen", "anim", 0.5f, 2.0f},
                       // The reward popup shrinks away before it closes.
                       {"MainScreen", "ShopPopUp", "", "t0", 0.2f, 0.5f}};
    for (const auto& t : transitions) {
        auto* top = ui::UIPackage::createObject(t.package, t.component)->as<ui::UIComponent>();
        ASSERT_NE(top, nullptr) << t.component;
        auto* owner = *t.holder ? top->getChild<ui::UIComponent>(t.holder) : top;
        ASSERT_NE(owner, nullptr) << t.component << " " << t.holder;
        ui::Transition* transition = owner->getTransition(t.transition);
        ASSERT_NE(transition, nullptr) << t.component << " " << t.transition;
        EXPECT_GE(transition->getDuration(), t.minSeconds) << t.transition;
        EXPECT_LE(transition->getDuration(), t.maxSeconds) << t.transition;
        EXPECT_FALSE(transition->isPlaying()) << t.transition << ": the screen's code starts it";
    }
}

namespace {

// The names of the children `holder` displays while its controller shows `page`.
std::vector<std::string> displayedOn(ui::UIComponent* holder, ui::Controller* controller, const char* page) {
    controller->setSelectedPage(page);
    std::vector<std::string> names;
    for (ui::UIObject* child : holder->getChildren()) {
        if (child->isDisplayed()) names.push_back(child->getName());
    }
    return names;
}

}  // namespace

TEST(UiPackageContract, TheShopSwitchesItsListsByTabAndEachTabChangesItsLook) {
    UiPackages packages;
    auto* shop = ui::UIPackage::createObject("MainScreen", "ShopScene")->as<ui::UIComponent>();
    ASSERT_NE(shop, nullptr);
    ui::Controller* type = shop->getController("type");
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->getPageCount(), 2);
    EXPECT_EQ(type->getPageName(0), "normal");
    EXPECT_EQ(type->getPageName(1), "promo");
    EXPECT_EQ(type->getSelectedPage(), "normal") << "the shop opens on an offer tab";
    const std::vector<const char*> offers = {"list", "lArrow", "rArrow"},
                                   promos = {"listPromo", "lArrowP", "rArrowP"};
    for (const char* page : {"normal", "promo"}) {
        type->setSelectedPage(page);
        const bool promo = std::string(page) == "promo";
        for (const char* name : offers)
            EXPECT_EQ(shop->getChild(name)->isDisplayed(), !promo) << page << " " << name;
        for (const char* name : promos)
            EXPECT_EQ(shop->getChild(name)->isDisplayed(), promo) << page << " " << name;
        // The tabs, the wallet and the way out stay whichever list shows.
        for (const char* name : kShopTabs)
            EXPECT_TRUE(shop->getChild(name)->isDisplayed()) << page << " " << name;
        EXPECT_TRUE(shop->getChild("exitButton")->isDisplayed()) << page;
    }
    for (const char* name : kShopTabs) {
        auto* tab = shop->getChild<ui::UIComponent>(name);
        ASSERT_NE(tab, nullptr) << name;
        ui::Controller* control = tab->getController("control");
        ASSERT_NE(control, nullptr) << name;
        ASSERT_EQ(control->getPageCount(), 2) << name;
        EXPECT_NE(control->getPageIndex("active"), -1) << name;
        EXPECT_NE(control->getPageIndex("deactive"), -1) << name;
        EXPECT_EQ(control->getSelectedPage(), "deactive") << name << ": the code opens a tab";
        EXPECT_NE(displayedOn(tab, control, "active"), displayedOn(tab, control, "deactive"))
            << name << " looks the same open and closed";
        EXPECT_TRUE(tab->getChild<ui::UIText>("title")->getText().empty())
            << name << ": the code writes the label";
    }
}

TEST(UiPackageContract, TheShopListsShowWholeCellsAndEveryOfferAndItemHasItsIcon) {
    UiPackages packages;
    auto* shop = ui::UIPackage::createObject("MainScreen", "ShopScene")->as<ui::UIComponent>();
    ASSERT_NE(shop, nullptr);
    auto* offers = shop->getChild<ui::UIList>("list");
    auto* promos = shop->getChild<ui::UIList>("listPromo");
    ASSERT_NE(offers, nullptr);
    ASSERT_NE(promos, nullptr);
    EXPECT_EQ(offers->getDefaultItem(), "ui://MainScreen/Slot1Button");
    EXPECT_EQ(promos->getDefaultItem(), "ui://MainScreen/promoItem");
    EXPECT_EQ(offers->getLayout(), ui::ListLayout::Row);
    EXPECT_EQ(promos->getLayout(), ui::ListLayout::Row);
    // Four offer cells side by side, and whole promo cards, without a cut one at the edge.
    auto* cell = offers->addItem()->as<ui::UIComponent>();
    auto* card = promos->addItem()->as<ui::UIComponent>();
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(static_cast<int>(offers->getWidth() / cell->getWidth()), 4);
    EXPECT_LE(offers->getWidth() - 4 * cell->getWidth(), cell->getWidth() * 0.5f) << "gaps, not a fifth cell";
    EXPECT_GE(promos->getWidth(), card->getWidth());
    EXPECT_LE(offers->getHeight(), cell->getHeight() + 1);
    // Nothing shows a number before the builder writes it.
    for (const char* text : kCellTexts) EXPECT_TRUE(cell->getChild(text)->getText().empty()) << text;
    // The cell's picture and the reward popup's show the same images at the size they were drawn.
    auto* icon = cell->getChild<ui::UILoader>("icon");
    ASSERT_NE(icon, nullptr);
    auto* reward = ui::UIPackage::createObject("MainScreen", "ShopPopUp")->as<ui::UIComponent>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getChild("image")->getSize(), icon->getSize());
    const std::vector<std::string> names = UiPackages::iconNames();
    EXPECT_EQ(names.size(), std::set<std::string>(names.begin(), names.end()).size()) << "a name given twice";
    for (const std::string& name : names) {
        const ui::PackageItem* item = packages.main->getItem(name);
        ASSERT_NE(item, nullptr) << "no icon ui://MainScreen/" << name;
        EXPECT_EQ(item->type, ui::PackageItemType::Image) << name;
        EXPECT_EQ(item->width, icon->getWidth()) << name;
        EXPECT_EQ(item->height, icon->getHeight()) << name;
        icon->setUrl("ui://MainScreen/" + name);
    }
    for (const std::string& line : packages.warnings) ADD_FAILURE() << line;
}

namespace {

// Every button of `at` and what it holds, by its path.
void collectButtons(ui::UIComponent* at, const std::string& path,
                    std::vector<std::pair<std::string, ui::UIObject*>>& out) {
    for (ui::UIObject* child : at->getChildren()) {
        const std::string named = path + "/" + child->getName();
        if (dynamic_cast<ui::UIButton*>(child)) out.emplace_back(named, child);
        if (auto* inner = dynamic_cast<ui::UIComponent*>(child)) collectButtons(inner, named, out);
    }
}

// Every component of the screens between battles.
const std::vector<const char*> kMainComponents = {"ShopScene",  "Slot1Button", "promoItem",
                                                  "PromoPopUp", "ShopPopUp",   "ConfirmPopup",
                                                  "PopupFail",  "MainScene",   "itemPromo2"};

}  // namespace

TEST(UiPackageContract, EveryButtonBetweenBattlesIsBigEnoughForAThumb) {
    UiPackages packages;
    for (const char* name : kMainComponents) {
        auto* top = ui::UIPackage::createObject("MainScreen", name)->as<ui::UIComponent>();
        ASSERT_NE(top, nullptr) << name;
        std::vector<std::pair<std::string, ui::UIObject*>> buttons;
        if (dynamic_cast<ui::UIButton*>(top)) buttons.emplace_back(name, top);  // a list cell
        collectButtons(top, name, buttons);
        EXPECT_FALSE(buttons.empty()) << name;
        for (const auto& [path, button] : buttons) {
            EXPECT_GE(button->getWidth(), 96.0f) << path;
            EXPECT_GE(button->getHeight(), 96.0f) << path;
        }
    }
}

// A title, a number or a badge laid over a button must let the touch through to it, or a tap on the
// word would do nothing.
TEST(UiPackageContract, WhatLiesOverAButtonLetsItsTouchThrough) {
    UiPackages packages;
    for (const char* name : kMainComponents) {
        auto* top = ui::UIPackage::createObject("MainScreen", name)->as<ui::UIComponent>();
        ASSERT_NE(top, nullptr) << name;
        const std::vector<ui::UIObject*>& children = top->getChildren();
        for (size_t i = 0; i < children.size(); ++i) {
            if (!dynamic_cast<ui::UIButton*>(children[i])) continue;
            const engine::Rect button(children[i]->getX(), children[i]->getY(), children[i]->getWidth(),
                                      children[i]->getHeight());
            for (size_t j = i + 1; j < children.size(); ++j) {
                ui::UIObject* over = children[j];
                if (dynamic_cast<ui::UIComponent*>(over) || !over->isTouchable()) continue;
                const engine::Rect box(over->getX(), over->getY(), over->getWidth(), over->getHeight());
                EXPECT_FALSE(box.intersectsRect(button))
                    << name << ": " << over->getName() << " lies over " << children[i]->getName();
            }
        }
    }
}

TEST(UiPackageContract, TheMenuListsWholePromoCardsAndStandsTheArcherOnItsPath) {
    UiPackages packages;
    auto* menu = ui::UIPackage::createObject("MainScreen", "MainScene")->as<ui::UIComponent>();
    ASSERT_NE(menu, nullptr);
    auto* promos = menu->getChild<ui::UIList>("lstPromo");
    ASSERT_NE(promos, nullptr);
    EXPECT_EQ(promos->getDefaultItem(), "ui://MainScreen/itemPromo2");
    EXPECT_EQ(promos->getLayout(), ui::ListLayout::Column);
    // Three whole cards show (with three or fewer the down arrow hides), and a pack's picture is
    // shown at the size it was drawn.
    auto* card = promos->addItem()->as<ui::UIComponent>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(static_cast<int>(promos->getHeight() / card->getHeight()), 3);
    EXPECT_GE(promos->getHeight(), 3 * card->getHeight());
    EXPECT_LE(promos->getWidth(), card->getWidth() + 1);
    auto* icon = card->getChild<ui::UILoader>("icon");
    ASSERT_NE(icon, nullptr);
    for (const std::string& name : UiPackages::offerNames("promo_pack.json")) {
        const ui::PackageItem* item = packages.main->getItem(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->width, icon->getWidth()) << name;
        EXPECT_EQ(item->height, icon->getHeight()) << name;
    }
    // The archer stands mid-window with his feet as high as "n71" less 10 in "animation": that
    // holder spans the screen from its bottom left corner, "n71" is the ground along the bottom.
    ui::UIObject* animation = menu->getChild("animation");
    ui::UIObject* ground = menu->getChild("n71");
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(animation->getSize(), engine::Size(1280, 720));
    EXPECT_EQ(animation->getY() + animation->getHeight(), 720.0f);
    EXPECT_EQ(ground->getY() + ground->getHeight(), 720.0f);
    EXPECT_GE(ground->getHeight(), 120.0f) << "room under the archer's feet for the tiles";
    for (const char* holder : {"animation", "n71", "flag", "blueFlag", "animGold", "animGem"})
        EXPECT_FALSE(menu->getChild(holder)->isTouchable()) << holder;
}

// The controllers the screens between battles switch, with their pages in the order the code counts
// them and the page they open on.
TEST(UiPackageContract, TheScreensBetweenBattlesHaveTheirControllersAndPages) {
    UiPackages packages;
    const std::vector<std::string> grades = {"0", "1", "2", "3", "4", "5"};
    const struct {
        const char* component;
        const char* holder;  // "" the component itself, else a component child
        const char* controller;
        std::vector<std::string> pages;
        const char* first;
    } controllers[] = {
        {"ArmoryScene2", "", "rarity", grades, "0"},
        {"ItemButton", "", "rarity", grades, "0"},
        {"ArmoryScene2", "BowButton", "test", {"selected", "unselect"}, "unselect"},
        {"ArmoryScene2", "HatButton", "test", {"selected", "unselect"}, "unselect"},
        {"ArmoryScene2", "ClothesButton", "test", {"selected", "unselect"}, "unselect"},
        {"ArmoryScene2", "ArrowButton", "test", {"selected", "unselect"}, "unselect"},
        {"SkillScene", "skillExp", "state", {"lock", "unlock", "selected"}, "unlock"},
        {"SkillScene", "skillAtk", "state", {"lock", "unlock", "selected"}, "unlock"},
        {"SkillScene", "skillHP", "state", {"lock", "unlock", "selected"}, "unlock"},
        {"SkillScene", "skillGold", "state", {"lock", "unlock", "selected"}, "lock"},
        {"SkillScene", "skillPenetrate", "state", {"lock", "unlock", "selected"}, "lock"},
        {"DailyScene", "day1", "button", {"inactive", "active", "disabled"}, "inactive"},
        {"TutorialScene",
         "",
         "state",
         {"armory", "skill", "next", "powerup", "selectItem", "equip", "selectSkill", "levelup", "exit"},
         "armory"},
        {"SettingScene", "musicButton", "switch", {"off", "on"}, "on"},
        {"SettingScene", "soundButton", "switch", {"off", "on"}, "on"},
        {"SettingScene", "vibrateButton", "switch", {"off", "on"}, "on"},
    };
    for (const auto& c : controllers) {
        auto* top = ui::UIPackage::createObject("MainScreen", c.component)->as<ui::UIComponent>();
        ASSERT_NE(top, nullptr) << c.component;
        auto* owner = *c.holder ? top->getChild<ui::UIComponent>(c.holder) : top;
        ASSERT_NE(owner, nullptr) << c.component << " " << c.holder;
        ui::Controller* controller = owner->getController(c.controller);
        ASSERT_NE(controller, nullptr) << c.component << " " << c.holder << " " << c.controller;
        ASSERT_EQ(controller->getPageCount(), static_cast<int>(c.pages.size()))
            << c.component << " " << c.controller;
        for (size_t i = 0; i < c.pages.size(); ++i)
            EXPECT_EQ(controller->getPageName(static_cast<int>(i)), c.pages[i])
                << c.component << " " << c.controller;
        EXPECT_EQ(controller->getSelectedPage(), c.first)
            << c.component << " " << c.holder << " " << c.controller;
        // Every page looks different from the one before it.
        for (size_t i = 1; i < c.pages.size(); ++i) {
            EXPECT_NE(displayedOn(owner, controller, c.pages[i - 1].c_str()),
                      displayedOn(owner, controller, c.pages[i].c_str()))
                << c.component << " " << c.holder << ": " << c.pages[i - 1] << " and " << c.pages[i]
                << " look alike";
        }
    }
}

// An item of grade g shows g gold stars, on the armory's board and on its list cell.
TEST(UiPackageContract, AnItemsGradeShowsAsThatManyStars) {
    UiPackages packages;
    const struct {
        const char* component;
        const char* star;  // the stars' names without their number
    } holders[] = {{"ArmoryScene2", "star"}, {"ItemButton", "grade"}};
    for (const auto& holder : holders) {
        auto* top = ui::UIPackage::createObject("MainScreen", holder.component)->as<ui::UIComponent>();
        ASSERT_NE(top, nullptr) << holder.component;
        ui::Controller* rarity = top->getController("rarity");
        ASSERT_NE(rarity, nullptr) << holder.component;
        for (int grade = 0; grade <= 5; ++grade) {
            rarity->setSelectedIndex(grade);
            for (int star = 1; star <= 5; ++star) {
                ui::UIObject* shown = top->getChild(std::string(holder.star) + std::to_string(star));
                ASSERT_NE(shown, nullptr) << holder.component << " " << holder.star << star;
                EXPECT_EQ(shown->isDisplayed(), star <= grade)
                    << holder.component << " grade " << grade << " star " << star;
            }
        }
    }
}

// The armory hides the item's board when the tab has no worn item, and the passive line when the
// item has none: the passive line (a group within the board's group) goes with the board, the board
// stays without the passive.
TEST(UiPackageContract, TheArmorysPassiveLineGoesWithItsBoard) {
    UiPackages packages;
    auto* armory = ui::UIPackage::createObject("MainScreen", "ArmoryScene2")->as<ui::UIComponent>();
    ASSERT_NE(armory, nullptr);
    const std::vector<const char*> board = {"ItemName",    "ItemStat",    "attackText", "shotText",
                                            "equipButton", "coinUpgrade", "priceText",  "powerText"};
    armory->getChild("Bonus")->setVisible(false);
    EXPECT_FALSE(armory->getChild("bonusText")->isDisplayed());
    EXPECT_FALSE(armory->getChild("passive")->isDisplayed());
    for (const char* name : board) EXPECT_TRUE(armory->getChild(name)->isDisplayed()) << name;
    armory->getChild("Bonus")->setVisible(true);
    armory->getChild("Info")->setVisible(false);
    for (const char* name : board) EXPECT_FALSE(armory->getChild(name)->isDisplayed()) << name;
    EXPECT_FALSE(armory->getChild("bonusText")->isDisplayed());
    // The list, the tabs, the totals and the way home stay.
    for (const char* name : {"ListItem", "BowButton", "hpText", "exitButton"})
        EXPECT_TRUE(armory->getChild(name)->isDisplayed()) << name;
}

// The armory's list shows five whole cells, each showing an equipment icon at the size it was drawn.
TEST(UiPackageContract, TheArmoryListsWholeCellsWithTheItemsIcons) {
    UiPackages packages;
    auto* armory = ui::UIPackage::createObject("MainScreen", "ArmoryScene2")->as<ui::UIComponent>();
    ASSERT_NE(armory, nullptr);
    auto* list = armory->getChild<ui::UIList>("ListItem");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDefaultItem(), "ui://MainScreen/ItemButton");
    EXPECT_EQ(list->getLayout(), ui::ListLayout::Row);
    auto* cell = list->addItem()->as<ui::UIComponent>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(static_cast<int>(list->getWidth() / cell->getWidth()), 5);
    EXPECT_LE(list->getWidth() - 5 * cell->getWidth(), cell->getWidth() * 0.5f) << "gaps, not a sixth cell";
    EXPECT_LE(list->getHeight(), cell->getHeight() + 1);
    auto* icon = cell->getChild<ui::UILoader>("icon");
    ASSERT_NE(icon, nullptr);
    for (const char* file : {"bows.json", "head_armors.json", "body_armors.json", "arrows.json"}) {
        for (const std::string& id : UiPackages::equipmentIds(file)) {
            const ui::PackageItem* item = packages.main->getItem(id);
            ASSERT_NE(item, nullptr) << id;
            EXPECT_EQ(item->width, icon->getWidth()) << id;
            EXPECT_EQ(item->height, icon->getHeight()) << id;
        }
    }
    EXPECT_EQ(cell->getChild<ui::UIProgressBar>("collectBar")->getTitleType(),
              ui::ProgressTitle::ValueAndMax);
}

// The skill screen's nodes: the cord into a node and its icon are images the screen reveals from the
// top (so they are plain images at their drawn size), the cord lights once the node opens and lets a
// touch through; every skill has its icon "ui://MainScreen/<its key>", which the node shows.
TEST(UiPackageContract, TheSkillTreesNodesRevealTheirCordAndIcon) {
    UiPackages packages;
    auto* screen = ui::UIPackage::createObject("MainScreen", "SkillScene")->as<ui::UIComponent>();
    ASSERT_NE(screen, nullptr);
    const std::vector<std::string> keys = UiPackages::skillKeys();
    ASSERT_EQ(keys.size(), kSkillNodes.size());
    EXPECT_EQ(UiPackages::readConfig("skill_tree.json").Size(), keys.size()) << "a skill without a node";
    for (size_t i = 0; i < kSkillNodes.size(); ++i) {
        auto* node = screen->getChild<ui::UIComponent>(kSkillNodes[i]);
        ASSERT_NE(node, nullptr) << kSkillNodes[i];
        EXPECT_GE(node->getWidth(), 96.0f) << kSkillNodes[i];
        EXPECT_GE(node->getHeight(), 96.0f) << kSkillNodes[i];
        const ui::PackageItem* icon = packages.main->getItem(keys[i]);
        ASSERT_NE(icon, nullptr) << "no icon ui://MainScreen/" << keys[i];
        EXPECT_EQ(icon->type, ui::PackageItemType::Image) << keys[i];
        ui::Controller* state = node->getController("state");
        ASSERT_NE(state, nullptr);
        std::vector<std::string> cords = {"line"};
        if (std::string(kSkillNodes[i]) == "skillPenetrate") cords = {"line", "line2", "line3"};
        for (const std::string& cord : cords) {
            auto* line = node->getChild<ui::UIImage>(cord);
            if (kSkillRoots.count(kSkillNodes[i])) {
                EXPECT_EQ(line, nullptr) << kSkillNodes[i] << ": a root has no cord";
                continue;
            }
            ASSERT_NE(line, nullptr) << kSkillNodes[i] << " " << cord;
            EXPECT_FALSE(line->isTouchable()) << kSkillNodes[i] << " " << cord;
            EXPECT_LT(line->getY(), 0.0f) << kSkillNodes[i] << " " << cord << ": it comes down from above";
            state->setSelectedPage("lock");
            EXPECT_FALSE(line->isDisplayed()) << kSkillNodes[i] << " " << cord << " lit while locked";
            state->setSelectedPage("unlock");
            EXPECT_TRUE(line->isDisplayed()) << kSkillNodes[i] << " " << cord;
        }
        auto* skill = node->getChild<ui::UIImage>("skill");
        ASSERT_NE(skill, nullptr) << kSkillNodes[i];
        EXPECT_EQ(skill->getWidth(), icon->width) << kSkillNodes[i];
        EXPECT_EQ(skill->getHeight(), icon->height) << kSkillNodes[i];
        // The level shows on an open node only.
        state->setSelectedPage("lock");
        EXPECT_FALSE(node->getChild("level")->isDisplayed()) << kSkillNodes[i];
        state->setSelectedPage("selected");
        EXPECT_TRUE(node->getChild("level")->isDisplayed()) << kSkillNodes[i];
    }
    // The level-up block stands where the screen puts it: 75 points under the description's box.
    ui::UIObject* text = screen->getChild("skillText2");
    ui::UIObject* block = screen->getChild("buttonLevel");
    EXPECT_FLOAT_EQ(block->getY(), text->getY() + 50 + 75);
    EXPECT_GE(text->getWidth(), 306.0f);
    EXPECT_GE(text->getHeight(), 50.0f);
    EXPECT_EQ(screen->getChild("lvlupButton")->getGroup(), "buttonLevel");
}

// The calendar's cells are the members of "daily" in day order, each a day card; the quit question
// and the notice close on a tap anywhere round their board ("pannel" takes the whole screen).
TEST(UiPackageContract, TheCalendarsDaysAndThePopupsWayOut) {
    UiPackages packages;
    auto* daily = ui::UIPackage::createObject("MainScreen", "DailyScene")->as<ui::UIComponent>();
    ASSERT_NE(daily, nullptr);
    const std::vector<ui::UIObject*> days = daily->getChildrenInGroup("daily");
    ASSERT_EQ(days.size(), 7u);
    float previous = -1;
    for (size_t i = 0; i < days.size(); ++i) {
        EXPECT_EQ(days[i]->getName(), "day" + std::to_string(i + 1));
        auto* day = dynamic_cast<ui::UIButton*>(days[i]);
        ASSERT_NE(day, nullptr) << i;
        ASSERT_NE(day->getController("button"), nullptr) << i;
        // Left to right, then the next row: reading order is day order.
        const float order = day->getY() * 10000 + day->getX();
        EXPECT_GT(order, previous) << "day " << i + 1;
        previous = order;
    }
    for (const char* popup : {"QuitPopup", "ArenaScene"}) {
        auto* top = ui::UIPackage::createObject("MainScreen", popup)->as<ui::UIComponent>();
        ASSERT_NE(top, nullptr) << popup;
        auto* pannel = top->getChild<ui::UIComponent>("pannel");
        ASSERT_NE(pannel, nullptr) << popup;
        EXPECT_EQ(pannel->getSize(), engine::Size(1280, 720)) << popup;
        EXPECT_TRUE(pannel->isOpaque()) << popup;
        EXPECT_EQ(top->getChildIndex(pannel), 0) << popup << ": under the board";
    }
}

// Each guide page shows only its own control, drawn exactly over the real one of the screen below,
// clear of the skip button in the top left corner, with a transition of the page's name that the
// screen plays on a loop.
TEST(UiPackageContract, EachGuideDrawsItsControlOverTheRealOne) {
    UiPackages packages;
    auto* view = ui::UIPackage::createObject("MainScreen", "TutorialScene")->as<ui::UIComponent>();
    ASSERT_NE(view, nullptr);
    ui::Controller* state = view->getController("state");
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->getPageCount(), static_cast<int>(kGuideSteps.size()));
    // The skip button: 231 x 133 points centred 95 points from the left and 43 from the top.
    const engine::Rect skip(95 - 231 / 2.0f, 43 - 133 / 2.0f, 231, 133);
    for (size_t kind = 0; kind < kGuideSteps.size(); ++kind) {
        const GuideStep& step = kGuideSteps[kind];
        EXPECT_EQ(state->getPageName(static_cast<int>(kind)), step.page) << "kind " << kind + 1;
        state->setSelectedPage(step.page);
        for (const GuideStep& other : kGuideSteps) {
            EXPECT_EQ(view->getChild(other.control)->isDisplayed(), &other == &step)
                << step.page << ": " << other.control;
        }
        ui::Transition* tap = view->getTransition(step.page);
        ASSERT_NE(tap, nullptr) << step.page;
        EXPECT_GE(tap->getDuration(), 0.6f) << step.page;
        EXPECT_LE(tap->getDuration(), 2.0f) << step.page;
        EXPECT_FALSE(tap->isPlaying()) << step.page << ": the screen starts it";

        ui::UIObject* control = view->getChild(step.control);
        auto* below = ui::UIPackage::createObject("MainScreen", step.screen)->as<ui::UIComponent>();
        ASSERT_NE(below, nullptr) << step.screen;
        engine::Vec2 real;
        engine::Size size;
        if (*step.real) {
            ui::UIObject* original = below->getChild(step.real);
            ASSERT_NE(original, nullptr) << step.screen << " " << step.real;
            real = engine::Vec2(original->getX(), original->getY());
            size = original->getSize();
        } else {
            // The second cell of the armory's list: the list's corner, one cell and one gap along.
            auto* list = below->getChild<ui::UIList>("ListItem");
            ui::UIObject* first = list->addItem();
            ui::UIObject* second = list->addItem();
            list->refresh();
            real = engine::Vec2(list->getX() + second->getX() - first->getX(), list->getY());
            size = second->getSize();
        }
        EXPECT_EQ(control->getX(), real.x) << step.page;
        EXPECT_EQ(control->getY(), real.y) << step.page;
        EXPECT_EQ(control->getSize(), size) << step.page;
        const engine::Rect box(control->getX(), control->getY(), control->getWidth(), control->getHeight());
        EXPECT_FALSE(box.intersectsRect(skip)) << step.page << " lies under the skip button";
    }
    // The titles and numbers round the controls stand where their screens have theirs.
    const struct {
        const char* guide;
        const char* screen;
        const char* real;
    } dressing[] = {
        {"armoryTitle", "MainScene", "armoryTitle"}, {"skillTitle", "MainScene", "skillTitle"},
        {"nextTitle", "MainScene", "nextLabel"},     {"powerText", "ArmoryScene2", "powerText"},
        {"priceText", "ArmoryScene2", "priceText"},  {"buttonLabel", "SkillScene", "buttonLabel"}};
    for (const auto& d : dressing) {
        auto* below = ui::UIPackage::createObject("MainScreen", d.screen)->as<ui::UIComponent>();
        ui::UIObject* real = below->getChild(d.real);
        ui::UIObject* copy = view->getChild(d.guide);
        ASSERT_NE(real, nullptr) << d.real;
        ASSERT_NE(copy, nullptr) << d.guide;
        EXPECT_EQ(copy->getX(), real->getX()) << d.guide;
        EXPECT_EQ(copy->getY(), real->getY()) << d.guide;
        EXPECT_FALSE(copy->isTouchable()) << d.guide << " would take the tap meant for the control";
    }
}

TEST(UiPackageContract, TheGameFontOpensOnceTheGameShipsIt) {
    // The skip returns at once, so no label is requested from a font file that is absent.
    if (!UiPackages::haveGameFont()) GTEST_SKIP() << UiPackages::kFontFile << " is not in assets/ yet";
    UiPackages packages;
    engine::Label* label = engine::Label::createWithTTF("Level 12", UiPackages::kFontFile, 32);
    ASSERT_NE(label, nullptr);
    // A label object alone does not show that the font has usable glyphs; a width above zero for
    // "Level 12" shows that text was laid out.
    EXPECT_GT(label->getContentSize().width, 0.0f);
}

TEST(UiPackageContract, TheCommittedPackagesAreWhatTheGeneratorMakes) {
    GeneratorCheck::run("python3 tools/art/ui/make_ui.py --check", {"python3", "rsvg-convert"});
}
