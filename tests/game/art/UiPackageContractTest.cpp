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
    ui::UIComponent* at = top;
    size_t start = 0;
    while (at) {
        size_t slash = path.find('/', start);
        ui::UIObject* child = at->getChild(path.substr(start, slash - start));
        if (slash == std::string::npos) return child;
        at = dynamic_cast<ui::UIComponent*>(child);
        start = slash + 1;
    }
    return nullptr;
}

enum class First { Shown, Hidden, Either };

struct Named {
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

const std::vector<const char*> kSkills = {"skillHeal",      "skillBlock",  "skillAttack",     "skillGuide",
                                          "skillHolywater", "skillBarier", "skillHolyattack", "skillHawk"};

// The win and lose screens share their make: the board (and what stands `beside` it), then under
// "screen" the buttons, the numbers, the title (hidden until the screen shows it), the reward lines
// and the tutorial hint (hidden).
std::vector<Named> resultScreen(const std::vector<Named>& beside, const std::vector<std::string>& buttons,
                                const std::string& title, const std::vector<std::string>& rewards) {
    std::vector<Named> names = {{"board", Kind::Any}};
    names.insert(names.end(), beside.begin(), beside.end());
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
        {"IngameScreen", "SkipPopup", {{"yesButton", Kind::Button}, {"noButton", Kind::Button}}},
        {"IngameScreen",
         "PopupFail",
         {{"detailText", Kind::Text}, {"okButton", Kind::Button}, {"okButton/title", Kind::Text}}},
        {"IngameScreen",
         "EffectScene",
         {{"anim", Kind::Any}, {"goldBtn", Kind::Button}, {"gemBtn", Kind::Button}}},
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
    EXPECT_EQ(hud->getChildIndex(touchArea), 0) << "under the rest of the display";
    EXPECT_TRUE(touchArea->isOpaque());
    EXPECT_EQ(touchArea->getSize(), engine::Size(1280, 720));
    // Everything drawn over the field but the buttons lets a touch through, so a drag that starts
    // on the quiver or a number still aims.
    for (ui::UIObject* child : hud->getChildren()) {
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
        EXPECT_GE(skill->getX(), previousRight) << name;
        EXPECT_GE(skill->getY() + skill->getHeight(), 700.0f) << name;
        EXPECT_LE(skill->getY() + skill->getHeight(), 720.0f) << name;
        EXPECT_GE(skill->getWidth(), 96.0f) << name;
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

}  // namespace

TEST(UiPackageContract, TheShopsButtonsAreBigEnoughForAThumb) {
    UiPackages packages;
    for (const char* name :
         {"ShopScene", "Slot1Button", "promoItem", "PromoPopUp", "ShopPopUp", "ConfirmPopup", "PopupFail"}) {
        auto* top = ui::UIPackage::createObject("MainScreen", name)->as<ui::UIComponent>();
        ASSERT_NE(top, nullptr) << name;
        std::vector<std::pair<std::string, ui::UIObject*>> buttons;
        collectButtons(top, name, buttons);
        EXPECT_FALSE(buttons.empty()) << name;
        for (const auto& [path, button] : buttons) {
            EXPECT_GE(button->getWidth(), 96.0f) << path;
            EXPECT_GE(button->getHeight(), 96.0f) << path;
        }
    }
}

TEST(UiPackageContract, TheGameFontOpensOnceTheGameShipsIt) {
    if (!UiPackages::haveGameFont()) GTEST_SKIP() << UiPackages::kFontFile << " is not in assets/ yet";
    UiPackages packages;
    engine::Label* label = engine::Label::createWithTTF("Level 12", UiPackages::kFontFile, 32);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getContentSize().width, 0.0f);
}

TEST(UiPackageContract, TheCommittedPackagesAreWhatTheGeneratorMakes) {
    GeneratorCheck::run("python3 tools/art/ui/make_ui.py --check", {"python3", "rsvg-convert"});
}
