// The armory's selected item: its name, level, stats, first passive, the archer's totals wearing it,
// the upgrade panel's price and look for every kind of next upgrade, equipping it on the archer and
// in the save, and the texts it shows in both languages.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>

#include "game/meta/EquipmentPassiveInfo.h"
#include "platform/engine/Label.h"
#include "platform/skeleton/Skin.h"
#include "platform/ui/UIProgressBar.h"
#include "tests/game/screens/ArmoryTestScene.h"

namespace armory_screen {
namespace {

using ArmoryItem = ArmoryTestScene;

// The duplicates a grade-up takes, as the panel shows them beside the grade stars; "(hidden)".
std::string copies(ArmoryScene* armory) {
    // The copies text is a plain engine label added straight to the screen's display node, so it
    // is looked up there by name and not through child(). A missing label, a node of another type
    // and an invisible label all read as "(hidden)", so it is the grade-up rows expecting "Copies
    // 0/1" and the like that prove the label exists.
    engine::Node* view = armory->getUIComponent()->getDisplayNode();
    auto* label = dynamic_cast<engine::Label*>(view->getChildByName("copies"));
    return label && label->isVisible() ? label->getString() : std::string("(hidden)");
}

// One armory serves all the rows in order, so each row also checks what the one before it leaves
// behind. The hat row follows bow_11 being tried on, yet expects attack 24 and not 52: a bow that
// was only tried on stops counting once another tab opens.
TEST_F(ArmoryItem, SelectingAnItemShowsItsDetailsAndTheTotalsWearingIt) {
    own(kOwned);
    ArmoryScene* armory = openArmory();
    ASSERT_NE(armory, nullptr);
    struct Case {
        const char* tab;
        const char* id;
        const char* name;
        const char* level;
        const char* attack;  // "label value"
        const char* shot;
        const char* bonus;
        const char* price;
        const char* totals;  // hp arrows defence attack
    };
    // The player at level 1: attack 12, defence 1, hit points 110, arrows 20; wearing bow_01 (10),
    // hat_01 (20 hp, 1 def), armor_01 (40 hp, 2 def) and arrow_01 (2).
    const Case cases[] = {
        {"BowButton", "bow_01", "Oak bow", "+ 0", "Attack: 10", "Shot: Single", "(hidden)", "50",
         "170 20 4 24"},
        {"BowButton", "bow_03", "Twin bow", "+ 0", "Attack: 12", "Shot: Rapid", "(hidden)", "50",
         "170 20 4 26"},
        {"BowButton", "bow_11", "Gift bow", "+ 2", "Attack: 38", "Shot: Spread", "Critical chance +5%", "70",
         "170 20 4 52"},
        {"HatButton", "hat_02", "Hood", "+ 0", "HP: 15", "Arrows: 2", "(hidden)", "50", "165 22 4 24"},
        {"ClothesButton", "armor_02", "Mail", "+ 0", "HP: 55", "Defence: 3", "Attack +6", "50",
         "185 20 5 24"},
        {"ArrowButton", "arrow_02", "Frost arrow", "+ 0", "Attack: 3", "Arrows: 3", "Freezes for 1 s", "50",
         "170 23 4 25"},
    };
    // The totals add the player, the item tried on and the equipped items of the other kinds. For
    // bow_11 the attack is 12 + 38 + 2 = 52; for armor_02 the hit points are 110 + 20 + 55 = 185
    // and the defence 1 + 1 + 3 = 5. Its "Attack +6" appears in the bonus row only, as the attack
    // total stays 12 + 10 + 2 = 24.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        tap(child(armory, c.tab));
        frames(1);
        // Opening a tab already selects its equipped item, so bow_01 needs no tap; the other rows
        // name items that are not equipped.
        if (armory->getSelectedId() != c.id) tapItem(armory, c.id);
        ASSERT_EQ(armory->getSelectedId(), c.id);
        EXPECT_EQ(shownText(child(armory, "ItemName")), c.name);
        EXPECT_EQ(shownText(child(armory, "ItemStat")), c.level);
        EXPECT_EQ(shownText(child(armory, "attackLabel")) + " " + shownText(child(armory, "attackText")),
                  c.attack);
        EXPECT_EQ(shownText(child(armory, "shotLabel")) + " " + shownText(child(armory, "shotText")), c.shot);
        EXPECT_EQ(shownText(child(armory, "bonusText")), c.bonus);
        EXPECT_EQ(shownText(child(armory, "powerText")), "Power up");
        EXPECT_EQ(shownText(child(armory, "priceText")), c.price);
        EXPECT_TRUE(shown(child(armory, "iconGold")));
        EXPECT_FALSE(shown(child(armory, "iconGem")));
        EXPECT_FALSE(shown(child(armory, "maxText")));
        // No row here has an item at level 10, so the next upgrade is a plain level, paid in gold
        // and taking no duplicates.
        EXPECT_EQ(copies(armory), "(hidden)");
        EXPECT_EQ(shownText(child(armory, "hpText")) + " " + shownText(child(armory, "arrText")) + " " +
                      shownText(child(armory, "defText")) + " " + shownText(child(armory, "atkText")),
                  c.totals);
    }
}

TEST_F(ArmoryItem, AnEffectWithoutATextShowsNoEmptyBonusRow) {
    // armor_03 is both owned and equipped, so opening the clothes tab selects it without a tap.
    own(R"([{"bow_01":{}},{"hat_01":{}},{"armor_03":{"grade":0,"level":0,"duplicate":0}},{"arrow_01":{}}])",
        "bow_01", "hat_01", "armor_03");
    ArmoryScene* armory = openArmory();
    ASSERT_NE(armory, nullptr);
    tap(child(armory, "ClothesButton"));
    frames(1);
    ASSERT_EQ(armory->getSelectedId(), "armor_03");
    EXPECT_EQ(shownText(child(armory, "attackText")), "70");
    // The whole row has to go, not just its text, or its frame would stay on screen with nothing
    // in it.
    EXPECT_FALSE(shown(child(armory, "Bonus")));
}

// A level below 10 leads to "Power up", priced in these rows at 50 + 10 per level, so 5/3/0 costs
// 80. Level 10 leads to "Upgrade", the step to the next grade, which also takes duplicates: one
// from grade 0, two from grade 1.
TEST_F(ArmoryItem, TheUpgradePanelShowsThePriceOfTheNextLevelOrGrade) {
    struct Case {
        const char* state;  // bow_01's grade/level/duplicates
        int gold, gems;
        const char* power;
        const char* price;
        bool gemIcon;
        const char* copies;
        const char* look;   // the upgrade button's skeleton
        const char* grade;  // the screen's "rarity" page
    };
    // The look is "active" only when both the money and the copies suffice. 0/10/0 has 1000 gold
    // for a price of 400 but no copy, and 1/10/2 with 5 gems has the copies but not the 20 gems;
    // both show "case".
    const Case cases[] = {
        {"0/0/0", 1000, 0, "Power up", "50", false, "(hidden)", "active", "0"},
        {"0/0/0", 10, 0, "Power up", "50", false, "(hidden)", "case", "0"},
        {"0/10/0", 1000, 0, "Upgrade", "400", false, "Copies 0/1", "case", "0"},
        {"0/10/1", 1000, 0, "Upgrade", "400", false, "Copies 1/1", "active", "0"},
        {"1/10/2", 1000, 5, "Upgrade", "20", true, "Copies 2/2", "case", "1"},
        {"1/10/2", 0, 50, "Upgrade", "20", true, "Copies 2/2", "active", "1"},
        {"5/3/0", 1000, 0, "Power up", "80", false, "(hidden)", "active", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        int grade = 0, level = 0, duplicates = 0;
        // All three numbers must parse, or the row would run on the zeros set above and test
        // another state than its trace names.
        ASSERT_EQ(std::sscanf(c.state, "%d/%d/%d", &grade, &level, &duplicates), 3);
        own(R"([{"bow_01":{"grade":)" + std::to_string(grade) + R"(,"level":)" + std::to_string(level) +
            R"(,"duplicate":)" + std::to_string(duplicates) +
            R"(}},{"hat_01":{}},{"armor_01":{}},{"arrow_01":{}}])");
        // Items and wallet are set before the armory opens, because the panel is read right after
        // opening with no tap to refresh it.
        wallet(c.gold, c.gems);
        ArmoryScene* armory = openArmory();
        ASSERT_NE(armory, nullptr);
        EXPECT_EQ(shownText(child(armory, "powerText")), c.power);
        EXPECT_EQ(shownText(child(armory, "priceText")), c.price);
        // Exactly one currency icon shows. The step from grade 0 is paid in gold and the one from
        // grade 1 in gems.
        EXPECT_EQ(shown(child(armory, "iconGem")), c.gemIcon);
        EXPECT_EQ(shown(child(armory, "iconGold")), !c.gemIcon);
        EXPECT_FALSE(shown(child(armory, "maxText")));
        EXPECT_EQ(copies(armory), c.copies);
        EXPECT_EQ(upgradeLook(armory), c.look);
        // Level 10 alone decides this because no row is at grade 5, level 10, where no upgrade is
        // left; the next test covers that state.
        EXPECT_EQ(armory->isNextUpgradeGradeUp(), level == 10);
        // The button takes presses even with the "case" look; only an item at the top turns it
        // off.
        EXPECT_TRUE(child(armory, "coinUpgrade")->isTouchable());
        // The grade number doubles as the page name, and the screen and the item's list cell must
        // agree on it.
        EXPECT_EQ(page(armory->getUIComponent(), "rarity"), c.grade);
        EXPECT_EQ(page(armory->getCellOf("bow_01"), "rarity"), c.grade);
    }
}

TEST_F(ArmoryItem, AnItemAtTheTopShowsMaxAndTheUpgradeCannotBePressed) {
    own(R"([{"bow_01":{"grade":5,"level":10,"duplicate":3}},{"hat_01":{}},{"armor_01":{}},{"arrow_01":{}}])");
    // The wallet far exceeds any price in these tests, so a lack of money cannot be what makes the
    // button inactive.
    wallet(100000, 1000);
    ArmoryScene* armory = openArmory();
    ASSERT_NE(armory, nullptr);
    EXPECT_TRUE(shown(child(armory, "maxText")));
    for (const char* hidden : {"powerText", "priceText", "iconGold", "iconGem"})
        EXPECT_FALSE(shown(child(armory, hidden))) << hidden;
    EXPECT_EQ(copies(armory), "(hidden)");
    EXPECT_EQ(upgradeLook(armory), "inactive");
    EXPECT_FALSE(child(armory, "coinUpgrade")->isTouchable());
    auto* bar = dynamic_cast<ui::UIProgressBar*>(part(armory->getCellOf("bow_01"), "collectBar"));
    ASSERT_NE(bar, nullptr);
    // No further grade asks for copies, so the bar's maximum is 0, while the three duplicates
    // still held remain its value.
    EXPECT_EQ(bar->getMax(), 0.0);
    EXPECT_EQ(bar->getValue(), 3.0);
    tap(child(armory, "coinUpgrade"));
    frames(2);
    EXPECT_EQ(top(), "ArmoryScene2") << "no refusal for a button that cannot be pressed";
}

TEST_F(ArmoryItem, EquippingABowChangesThePreviewAndTheSavedBow) {
    own(kOwned);
    ArmoryScene* armory = openArmory();
    ASSERT_NE(armory, nullptr);
    EXPECT_EQ(wearing(armory, "bow"), "bow_01");
    EXPECT_EQ(shownText(child(armory, "equidTitle")), "Equipped");
    // The bow shown is the one already worn, so there is nothing to equip and the button is both
    // grayed and closed to taps.
    EXPECT_FALSE(child(armory, "equipButton")->isTouchable());
    EXPECT_TRUE(child(armory, "equipButton")->isGrayed());

    tapItem(armory, "bow_11");
    EXPECT_EQ(wearing(armory, "bow"), "bow_11") << "the archer tries it on";
    EXPECT_EQ(wearing(armory, "cord"), "cord_11");
    EXPECT_EQ(shownText(child(armory, "equidTitle")), "Equip");
    EXPECT_TRUE(child(armory, "equipButton")->isTouchable());
    EXPECT_EQ(save()->getString(SaveKey::EQUIPPED_BOW, ""), "bow_01") << "trying on is not wearing";

    tap(child(armory, "equipButton"));
    frames(1);
    EXPECT_EQ(save()->getString(SaveKey::EQUIPPED_BOW, ""), "bow_11");
    // The save and the equipment manager are checked separately, since both have to name the new
    // bow.
    EXPECT_EQ(equipment()->getCurrentEquipItem(EquipmentType::BOW), "bow_11");
    EXPECT_EQ(timesPlayed("sfx_equipgear.mp3"), 1);
    EXPECT_EQ(shownText(child(armory, "equidTitle")), "Equipped");
    EXPECT_FALSE(child(armory, "equipButton")->isTouchable());
    // The total now rests on the equipped bow: 12 + 38 + 2 = 52.
    EXPECT_EQ(shownText(child(armory, "atkText")), "52");

    // Another bow tried on, then the armor tab: an armor is the archer's skin, over the saved bow.
    tapItem(armory, "bow_03");
    EXPECT_EQ(wearing(armory, "bow"), "bow_03");
    // Leaving the bow tab drops bow_03, which was never equipped, so the archer must go back to
    // bow_11 and its cord below.
    tap(child(armory, "ClothesButton"));
    frames(1);
    tapItem(armory, "armor_02");
    // Putting on an armor swaps the skeleton's skin, so the bow, cord, hat and arrow are checked
    // again afterwards. A null skin reads as an empty name and fails the comparison instead of
    // crashing.
    const skeleton::Skin* skin = armory->getPreview()->getSkeleton().getSkin();
    EXPECT_EQ(skin ? skin->getName() : std::string(), "armor_02");
    EXPECT_EQ(wearing(armory, "bow"), "bow_11");
    EXPECT_EQ(wearing(armory, "cord"), "cord_11");
    EXPECT_EQ(wearing(armory, "hat"), "hat_01");
    EXPECT_EQ(wearing(armory, "arrow"), "arrow_01");

    // The next visit leads with the new bow.
    ArmoryScene* again = openArmory();
    ASSERT_NE(again, nullptr);
    // bow_01 led the list before; the lead follows the equipped bow, not the number in the id.
    EXPECT_EQ(again->getShownIds().front(), "bow_11");
    EXPECT_EQ(wearing(again, "bow"), "bow_11");
}

TEST_F(ArmoryItem, EveryTextTheArmoryShowsIsInBothLanguages) {
    // These keys are matched letter for letter against the language files, so a spelling changed
    // here must change there as well.
    std::vector<std::string> keys = {"atk",    "shot",     "hp",        "arrow",   "def",
                                     "single", "multiple", "continuos", "upgrade", "power_up",
                                     "equip",  "equiped",  "copies"};
    // Types without a text give an empty key and are skipped. An effect type above 70 needs this
    // range widened, or its text is not looked up in the languages.
    for (int type = -1; type <= 70; ++type) {
        const std::string key = ArmoryScene::passiveTextKey(type);
        if (!key.empty()) keys.push_back(key);
    }
    // Every effect an item of the game can carry has a text.
    for (const char* file : {"bows.json", "head_armors.json", "body_armors.json", "arrows.json"}) {
        // The catalogues and languages come from the game's own assets, not from the fixture's
        // small set, so a new item or effect is covered without touching this test.
        std::ifstream in(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/configs/" + file);
        std::stringstream bytes;
        bytes << in.rdbuf();
        rapidjson::Document catalogue;
        catalogue.Parse(bytes.str().c_str());
        // A file that cannot be opened leaves the text empty, the parse fails and the document is
        // no object, so the test stops here and names the file.
        ASSERT_TRUE(catalogue.IsObject() && catalogue.HasMember("config")) << file;
        for (const auto& item : catalogue["config"].GetObject()) {
            // An effect is optional, and indexing a member that is absent is an error in
            // RapidJSON, hence the check first.
            if (!item.value.HasMember("effect")) continue;
            for (const auto& effect : item.value["effect"].GetArray())
                EXPECT_STRNE(ArmoryScene::passiveTextKey(effect["type"].GetInt()), "")
                    << item.name.GetString() << " effect " << effect["type"].GetInt();
        }
    }
    for (const char* code : {"en", "vi"}) {
        std::ifstream in(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/languages/language_" + code + ".json");
        std::stringstream bytes;
        bytes << in.rdbuf();
        rapidjson::Document texts;
        texts.Parse(bytes.str().c_str());
        ASSERT_TRUE(texts.IsObject()) << code;
        for (const std::string& key : keys) {
            // Presence is tested before the length for the same reason, and an empty string counts
            // as lacking.
            EXPECT_TRUE(texts.HasMember(key.c_str()) && texts[key.c_str()].GetStringLength() > 0)
                << code << " lacks " << key;
        }
    }
}

// With value 15 and time 2.9, x_value becomes 15, "percent" becomes the sign and x_time becomes 2,
// not 3.
TEST_F(ArmoryItem, AnEffectsTextHasItsNumbersWritten) {
    // The fixture's text: "x_valuepercent for x_time s"; the time goes whole seconds down.
    EXPECT_EQ(ArmoryScene::passiveText({EquipmentPassiveType::FREEZE_ATTACKER, 15, 2.9f}), "15% for 2 s");
    // Type 99 has no text, so the result is an empty string and not a template with its
    // placeholders left in.
    EXPECT_EQ(ArmoryScene::passiveText({static_cast<EquipmentPassiveType>(99), 1, 0.0f}), "");
}

}  // namespace
}  // namespace armory_screen
