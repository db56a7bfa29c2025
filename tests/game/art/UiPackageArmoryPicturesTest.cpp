// The armory drawn by the software rasteriser on each tab, filled the way the armory fills it for a
// real save: the cells in its order (the worn item first, then the owned ones, then the locked
// ones), the tapped item's name, level, grade, stats, first passive and upgrade price, the
// character's totals as if he wore it, all read from the game's own managers. Set
// QUIVERLINE_SCREENSHOT_DIR to keep the pictures (docs/screenshots/ui_main_ArmoryScene2*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ArtAssets.h"
#include "PictureSheet.h"
#include "UiPackagePictureSupport.h"
#include "UiPackagePlayerSave.h"
#include "UiPackageSupport.h"
#include "game/app/LanguageManager.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/PlayerManager.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIList.h"
#include "platform/ui/UIProgressBar.h"

namespace {

using namespace UiPictures;
using engine::Color4B;

EquipmentManager& equipment() {
    return *EquipmentManager::getInstance();
}

struct Tab {
    EquipmentType kind;
    const char* button;
};
const Tab kTabs[] = {{EquipmentType::BOW, "BowButton"},
                     {EquipmentType::HEAD_ARMOR, "HatButton"},
                     {EquipmentType::BODY_ARMOR, "ClothesButton"},
                     {EquipmentType::ARROW, "ArrowButton"}};

int stateOf(const std::string& id, EquipmentType kind, const char* key) {
    const engine::ValueMap state = equipment().getEquipmentSaveData(id, kind);
    auto found = state.find(key);
    return found == state.end() ? 0 : found->second.asInt();
}

// The kind's catalogue ids in the armory's order: by the number after their last "_".
std::vector<std::string> idsInOrder(EquipmentType kind) {
    std::vector<std::string> ids;
    for (const auto& [id, _] : equipment().getListItem(kind)) ids.push_back(id);
    auto key = [](const std::string& id) { return std::stoi(id.substr(id.rfind('_') + 1)); };
    std::sort(ids.begin(), ids.end(),
              [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
    return ids;
}

bool owns(const std::string& id, EquipmentType kind) {
    return !equipment().getEquipmentSaveData(id, kind).empty();
}

// The English text of a passive's language key with its value and time put in, as the armory
// writes it; meanwhile the texts the language files will carry.
std::string passiveText(const EquipmentPassiveInfo& effect) {
    const struct {
        EquipmentPassiveType type;
        const char* key;
        const char* meanwhile;
    } texts[] = {
        {EquipmentPassiveType::CRIT_CHANCE, "INCREASE_CRITICAL_PERCENT", "Critical chance +x_valuepercent"},
        {EquipmentPassiveType::PIERCE_CHANCE, "INCREASE_PENETRATE_PERCENT",
         "Arrows pierce the enemy with x_valuepercent chance"},
        {EquipmentPassiveType::FREEZE_ATTACKER, "FREZZE_HITTER_PERCENT",
         "x_valuepercent chance to freeze whoever hits you for x_time s"},
    };
    for (const auto& text : texts) {
        if (text.type != effect.type) continue;
        std::string line = english(text.key, text.meanwhile);
        auto put = [&line](const std::string& what, const std::string& value) {
            for (size_t at = line.find(what); at != std::string::npos; at = line.find(what))
                line.replace(at, what.size(), value);
        };
        put("x_time", std::to_string(static_cast<int>(effect.time)));
        put("x_value", std::to_string(effect.value));
        put("percent", "%");
        return line;
    }
    return {};
}

std::string label(const char* key, const char* meanwhile) {
    return english(key, meanwhile) + ":";
}

struct Worn {
    WeaponInfo bow;
    ArmorInfo hat, armor;
    ArrowInfo arrow;
};

Worn worn() {
    EquipmentManager& m = equipment();
    Worn w;
    const auto at = [](const std::string& id, EquipmentType kind) {
        return std::make_pair(stateOf(id, kind, "grade"), stateOf(id, kind, "level"));
    };
    const std::string bow = m.getCurrentEquipItem(EquipmentType::BOW),
                      hat = m.getCurrentEquipItem(EquipmentType::HEAD_ARMOR),
                      armor = m.getCurrentEquipItem(EquipmentType::BODY_ARMOR),
                      arrow = m.getCurrentEquipItem(EquipmentType::ARROW);
    auto [bg, bl] = at(bow, EquipmentType::BOW);
    auto [hg, hl] = at(hat, EquipmentType::HEAD_ARMOR);
    auto [ag, al] = at(armor, EquipmentType::BODY_ARMOR);
    auto [rg, rl] = at(arrow, EquipmentType::ARROW);
    w.bow = m.getWeaponByName(bow, bg, bl);
    w.hat = m.getArmorByName(hat, EquipmentType::HEAD_ARMOR, hg, hl);
    w.armor = m.getArmorByName(armor, EquipmentType::BODY_ARMOR, ag, al);
    w.arrow = m.getArrowByName(arrow, rg, rl);
    return w;
}

// The archer on the character's board dressed in what he wears, `id` of `kind` tried on: the
// armory's own preview skeleton once it is shipped, meanwhile the battle's archer.
void dressPreview(ui::UIComponent& armory, const std::string& id, EquipmentType kind) {
    EquipmentManager& m = equipment();
    std::string bow = m.getCurrentEquipItem(EquipmentType::BOW),
                hat = m.getCurrentEquipItem(EquipmentType::HEAD_ARMOR),
                armor = m.getCurrentEquipItem(EquipmentType::BODY_ARMOR),
                arrow = m.getCurrentEquipItem(EquipmentType::ARROW);
    if (kind == EquipmentType::BOW) bow = id;
    if (kind == EquipmentType::HEAD_ARMOR) hat = id;
    if (kind == EquipmentType::BODY_ARMOR) armor = id;
    if (kind == EquipmentType::ARROW) arrow = id;
    ui::UIObject* holder = armory.getChild("aniCharacter");
    const bool own = engine::FileUtils::getInstance()->isFileExist("anims/character.json");
    skeleton::SkeletonNode* node = ArtAssets::spine().newAnim(own ? "character" : "player", 1.0f);
    ASSERT_NE(node, nullptr);
    node->setSkin(armor.empty() ? "armor_00" : armor);
    node->setSlotsToSetupPose();
    if (!bow.empty()) {
        node->setAttachment("bow", bow);
        node->setAttachment("cord", "cord" + bow.substr(3));
    }
    if (!hat.empty()) node->setAttachment("hat", hat);
    if (!arrow.empty()) node->setAttachment("arrow", arrow);
    node->setAnimation(0, "idle", true);
    node->update(0.0f);
    node->setTimeScale(0.0f);
    node->setPosition(holder->getWidth() / 2, 0);
    holder->getDisplayNode()->addChild(node);
}

// The armory open on `tab` with `id` selected (the worn item when it is the worn one, else tapped).
void fillArmory(ui::UIComponent& armory, int tab, const std::string& id) {
    EquipmentManager& m = equipment();
    const EquipmentType kind = kTabs[tab].kind;
    setText(*armory.getChild<ui::UIComponent>("gemBox"), "title", std::to_string(Commons::getCurrentGem()));
    setText(*armory.getChild<ui::UIComponent>("goldBox"), "title", std::to_string(Commons::getCurrentGold()));
    for (int i = 0; i < 4; ++i) {
        auto* button = armory.getChild<ui::UIComponent>(kTabs[i].button);
        ASSERT_NE(button, nullptr);
        button->getController("test")->setSelectedPage(i == tab ? "selected" : "unselect");
        button->setTouchable(i != tab);
    }
    // The cells: the worn item, the other owned ones, then the locked ones.
    const std::string wornId = m.getCurrentEquipItem(kind);
    std::vector<std::string> order;
    if (!wornId.empty()) order.push_back(wornId);
    for (const std::string& each : idsInOrder(kind))
        if (each != wornId && owns(each, kind)) order.push_back(each);
    for (const std::string& each : idsInOrder(kind))
        if (!owns(each, kind)) order.push_back(each);
    auto* list = armory.getChild<ui::UIList>("ListItem");
    ASSERT_NE(list, nullptr);
    int selected = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        auto* cell = list->addItem()->as<ui::UIComponent>();
        ASSERT_NE(cell, nullptr);
        cell->setIcon("ui://MainScreen/" + order[i]);
        auto* bar = cell->getChild<ui::UIProgressBar>("collectBar");
        if (owns(order[i], kind)) {
            hide(*cell, "lockPanel");
            const int grade = stateOf(order[i], kind, "grade");
            cell->getController("rarity")->setSelectedIndex(grade);
            bar->setMax(grade >= 5 ? 0 : m.getEquipmentUpgradeInfo(order[i], kind).itemCost);
            bar->setValue(stateOf(order[i], kind, "duplicate"));
        } else {
            show(*cell, "lockPanel");
            cell->setTouchable(false);
            bar->setVisible(false);
            cell->getController("rarity")->setSelectedIndex(0);
        }
        if (order[i] == id) selected = static_cast<int>(i);
    }
    list->setSelectedIndex(selected);
    list->refresh();
    armory.getChild("LArrow")->setGrayed(true);

    // The details of the selected item.
    const int grade = stateOf(id, kind, "grade"), level = stateOf(id, kind, "level");
    setText(armory, "ItemName", english(id, id));
    setText(armory, "ItemStat", "+" + format("%2d", level));
    armory.getController("rarity")->setSelectedIndex(grade);
    const PlayerManager::Stats base = PlayerManager::getInstance()->getCurrentLevelStats();
    Worn w = worn();
    std::vector<EquipmentPassiveInfo> effects;
    if (kind == EquipmentType::BOW) {
        w.bow = m.getWeaponByName(id, grade, level);
        setText(armory, "attackLabel", label("atk", "Attack"));
        setText(armory, "attackText", std::to_string(w.bow.attack));
        setText(armory, "shotLabel", label("shot", "Shot"));
        setText(armory, "shotText",
                w.bow.multipleShot < 2  ? english("single", "Single")
                : w.bow.splashAngle > 0 ? english("multiple", "Multiple")
                                        : english("continuos", "Continuous"));
        effects = w.bow.effects;
    } else if (kind == EquipmentType::ARROW) {
        w.arrow = m.getArrowByName(id, grade, level);
        setText(armory, "attackLabel", label("atk", "Attack"));
        setText(armory, "attackText", std::to_string(w.arrow.attack));
        setText(armory, "shotLabel", label("shot", "Shot"));
        setText(armory, "shotText", std::to_string(w.arrow.arrow));
        effects = w.arrow.effects;
    } else {
        ArmorInfo& item = kind == EquipmentType::HEAD_ARMOR ? w.hat : w.armor;
        item = m.getArmorByName(id, kind, grade, level);
        setText(armory, "attackLabel", label("hp", "HP"));
        setText(armory, "attackText", std::to_string(item.hp));
        const bool hat = kind == EquipmentType::HEAD_ARMOR;
        setText(armory, "shotLabel", hat ? label("arrow", "Arrows") : label("def", "Defence"));
        setText(armory, "shotText", std::to_string(hat ? item.arrow : item.def));
        effects = item.effects;
    }
    if (effects.empty()) {
        hide(armory, "Bonus");
    } else {
        setText(armory, "bonusText", passiveText(effects.front()));
    }
    const bool isWorn = id == wornId;
    setText(armory, "equidTitle", isWorn ? english("equiped", "Equipped") : english("equip", "Equip"));
    armory.getChild("equipButton")->setGrayed(isWorn);
    armory.getChild("equipButton")->setTouchable(!isWorn);

    // The upgrade panel.
    const EquipmentUpgradeInfo next = m.getEquipmentUpgradeInfo(id, kind);
    if (grade >= 5 && level >= 10) {
        for (const char* name : {"priceText", "iconGold", "iconGem", "powerText"}) hide(armory, name);
        show(armory, "maxText");
        armory.getChild("coinUpgrade")->setTouchable(false);
    } else if (next.currency != 0) {
        setText(armory, "powerText", english("upgrade", "Upgrade"));
        setText(armory, "priceText", std::to_string(next.gradePrice));
        hide(armory, "iconGold");
        show(armory, "iconGem");
    } else {
        setText(armory, "powerText", english("power_up", "Power up"));
        setText(armory, "priceText", std::to_string(next.levelPrice));
        show(armory, "iconGold");
        hide(armory, "iconGem");
    }

    // What he would have in total.
    setText(armory, "hpText", std::to_string(w.hat.hp + base.hp + w.armor.hp));
    setText(armory, "arrText", std::to_string(w.hat.arrow + base.arrows + w.arrow.arrow));
    setText(armory, "defText", std::to_string(w.hat.def + base.defence + w.armor.def));
    setText(armory, "atkText", std::to_string(base.attack + w.bow.attack + w.arrow.attack));
    dressPreview(armory, id, kind);
}

class UiPackageArmoryPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // A level 12 player a few weeks in: the oak bow worn out for a better one, a rare hat at the
        // top of its grade, a worn frost cloak, and the common arrow raised all the way.
        player.setPlayer(12, 12500, 340);
        player.setEquipment(
            R"([{"bow_01":{"duplicate":0,"grade":0,"level":3},"bow_04":{"duplicate":0,"grade":1,"level":5},)"
            R"("bow_09":{"duplicate":1,"grade":0,"level":2}},)"
            R"({"hat_01":{"duplicate":0,"grade":0,"level":6},"hat_07":{"duplicate":3,"grade":2,"level":10}},)"
            R"({"armor_01":{"duplicate":0,"grade":0,"level":2},"armor_06":{"duplicate":1,"grade":1,"level":4}},)"
            R"({"arrow_01":{"duplicate":0,"grade":5,"level":10},"arrow_03":{"duplicate":0,"grade":0,"level":0}}])",
            "bow_04", "hat_01", "armor_06", "arrow_01");
    }

    ArtAssets art;
    UiPackages packages;
    UiPlayerSave player;
};

}  // namespace

TEST_F(UiPackageArmoryPictures, EachTabWithItsSelectedItem) {
    const struct {
        int tab;
        const char* id;
        const char* file;
    } shots[] = {
        // A bow tapped that he does not wear: equip it, or raise its level for gold.
        {0, "bow_09", "ui_main_ArmoryScene2.png"},
        // A hat at its grade's last level: the next step is a grade-up for gems.
        {1, "hat_07", "ui_main_ArmoryScene2_hat.png"},
        // The tab opens on the worn armor: already equipped.
        {2, "armor_06", "ui_main_ArmoryScene2_armor.png"},
        // The worn arrow at grade 5 and level 10: nothing left to raise.
        {3, "arrow_01", "ui_main_ArmoryScene2_arrow.png"},
    };
    for (const auto& shot : shots) {
        PictureSheet::Frame frame = mainPicture(
            {{"ArmoryScene2", [&](ui::UIComponent& armory) { fillArmory(armory, shot.tab, shot.id); }}},
            shot.file);
        // The selected item's board is parchment behind its name, not bare wall.
        const Color4B board = frame.at(470, 720 - 150);
        EXPECT_GT(board.r, 200) << shot.file;
    }
    // The list's cells close up: the bow tab's with the worn, the owned and the locked bows.
    mainPicture({{"ArmoryScene2", [](ui::UIComponent& armory) { fillArmory(armory, 0, "bow_04"); }}},
                "ui_main_ItemButton.png");
}

TEST_F(UiPackageArmoryPictures, TheGuidesOverTheArmory) {
    LanguageManager::_singleton->load();
    // The tutorial's armory: the gift bow beside the oak one; the guide asks to power it up...
    player.setPlayer(2, 5230, 52);
    player.setTutorialStep(6);
    player.setEquipment(
        R"([{"bow_01":{"duplicate":0,"grade":0,"level":0},"bow_11":{"duplicate":0,"grade":0,"level":0}},)"
        R"({"hat_01":{"duplicate":0,"grade":0,"level":0}},)"
        R"({"armor_01":{"duplicate":0,"grade":0,"level":0}},)"
        R"({"arrow_01":{"duplicate":0,"grade":0,"level":0}}])",
        "bow_01", "hat_01", "armor_01", "arrow_01");
    mainPicture({{"ArmoryScene2", [](ui::UIComponent& armory) { fillArmory(armory, 0, "bow_11"); }},
                 {"TutorialScene", [](ui::UIComponent& view) { fillTutorial(view, 4, 2); }}},
                "ui_main_TutorialScene_4.png");
    // ...and once it is raised (100 gold) and worn, to go back to the menu.
    player.setPlayer(2, 5130, 52);
    player.setEquipment(
        R"([{"bow_01":{"duplicate":0,"grade":0,"level":0},"bow_11":{"duplicate":0,"grade":0,"level":1}},)"
        R"({"hat_01":{"duplicate":0,"grade":0,"level":0}},)"
        R"({"armor_01":{"duplicate":0,"grade":0,"level":0}},)"
        R"({"arrow_01":{"duplicate":0,"grade":0,"level":0}}])",
        "bow_11", "hat_01", "armor_01", "arrow_01");
    mainPicture({{"ArmoryScene2", [](ui::UIComponent& armory) { fillArmory(armory, 0, "bow_11"); }},
                 {"TutorialScene", [](ui::UIComponent& view) { fillTutorial(view, 9, 2); }}},
                "ui_main_TutorialScene_9.png");
}
