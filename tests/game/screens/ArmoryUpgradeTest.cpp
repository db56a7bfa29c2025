// The armory's upgrade: a level-up paid in gold, a grade-up that takes duplicates with its star burst,
// refusals that show their reason and change nothing, and a double tap that pays once.
#include <cstdio>

#include "game/screens/ShopWidgets.h"
#include "platform/ui/UIProgressBar.h"
#include "tests/game/screens/ArmoryTestScene.h"

namespace armory_screen {
namespace {

using ArmoryUpgrade = ArmoryTestScene;

// Builds the saved equipment from a short "grade/level/duplicates" text, the form the tests also
// expect back from saved(): "0/10/2" gives bow_01 grade 0, level 10 and two duplicates. A number
// sscanf can't read stays 0. The other three items carry no values of their own.
std::string bowAt(const char* state) {
    int grade = 0, level = 0, duplicates = 0;
    std::sscanf(state, "%d/%d/%d", &grade, &level, &duplicates);
    return R"([{"bow_01":{"grade":)" + std::to_string(grade) + R"(,"level":)" + std::to_string(level) +
           R"(,"duplicate":)" + std::to_string(duplicates) +
           R"(}},{"hat_01":{}},{"armor_01":{}},{"arrow_01":{}}])";
}

// The grade stars a burst skeleton plays on ("1" for the first), "" for none.
std::string bursts(ArmoryScene* armory) {
    // Digits are joined in star order, so bursts on the first two stars would read "12", and two
    // on the first "11". Comparing with "1" therefore also proves that no second burst plays.
    std::string stars;
    for (int star = 1; star <= 5; ++star) {
        ui::UIObject* object = armory->getUIComponent()->getChild("star" + std::to_string(star));
        // A star the screen lacks counts as one without children. Only direct children of the
        // star's node are looked at.
        for (engine::Node* node :
             object ? object->getDisplayNode()->getChildren() : std::vector<engine::Node*>()) {
            if (dynamic_cast<skeleton::SkeletonNode*>(node)) stars += std::to_string(star);
        }
    }
    return stars;
}

TEST_F(ArmoryUpgrade, ARefusedUpgradeShowsItsReasonAndChangesNothing) {
    struct Case {
        const char* state;
        int gold, gems;
        const char* reason;
    };
    // The last row holds the two duplicates its grade-up takes, so the 5 gems are what falls
    // short. Level 10 is what turns the press into a grade-up in the last two rows.
    const Case cases[] = {
        {"0/0/0", 40, 0, "not_enough_resource"},       // a level costs 50 gold
        {"0/10/0", 1000, 0, "not_enough_resource_4"},  // a grade-up takes one duplicate, whatever the gold
        {"1/10/2", 1000, 5, "not_enough_resource_2"},  // the second grade-up costs 20 gems
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        own(bowAt(c.state));
        wallet(c.gold, c.gems);
        const std::string savedBefore = save()->getString(SaveKey::OWNED_EQUIPMENT, "");
        // The count runs on from row to row, so each row checks for one more than before its own
        // tap. The power-up sound can be checked against a plain 0, as no row may play it.
        const int failSounds = timesPlayed("sfx_buy_fail.mp3");
        ArmoryScene* armory = openArmory();
        ASSERT_NE(armory, nullptr);
        const std::string level = child(armory, "ItemStat")->getText();

        tap(child(armory, "coinUpgrade"));
        frames(1);
        EXPECT_EQ(messageKey(), c.reason);
        EXPECT_EQ(timesPlayed("sfx_buy_fail.mp3"), failSounds + 1);
        EXPECT_EQ(timesPlayed("sfx_powerup.mp3"), 0);
        EXPECT_EQ(save()->getString(SaveKey::OWNED_EQUIPMENT, ""), savedBefore);
        EXPECT_EQ(Commons::getCurrentGold(), c.gold);
        EXPECT_EQ(Commons::getCurrentGem(), c.gems);
        EXPECT_EQ(child(armory, "ItemStat")->getText(), level);

        // The refusal lies over the armory as the top layer. It has to close and leave the armory
        // on top before the next row starts.
        tap(child(layers()->getTopLayer(), "okButton"));
        frames(1);
        EXPECT_EQ(top(), "ArmoryScene2");
    }
}

TEST_F(ArmoryUpgrade, ALevelUpIsPaidInGoldAndShownAtOnce) {
    own(bowAt("0/0/0"));
    wallet(1000, 0);
    ArmoryScene* armory = openArmory();
    ASSERT_NE(armory, nullptr);
    tap(child(armory, "coinUpgrade"));
    frames(1);
    EXPECT_EQ(saved("bow_01", EquipmentType::BOW), "0/1/0");
    // The first level costs 50, so 1000 leaves 950; the price shown then moves on to 60.
    EXPECT_EQ(Commons::getCurrentGold(), 950);
    EXPECT_EQ(ShopWidgets::getTitle(child(armory, "goldBox")), "950");
    EXPECT_EQ(timesPlayed("sfx_powerup.mp3"), 1);
    EXPECT_EQ(reportsWith("click_button_ev name=armory_upgradeButton"), 1);
    EXPECT_EQ(child(armory, "ItemStat")->getText(), "+ 1");
    EXPECT_EQ(child(armory, "attackText")->getText(), "13");
    EXPECT_EQ(child(armory, "atkText")->getText(), "27") << "the totals wear the new level";
    EXPECT_EQ(child(armory, "priceText")->getText(), "60");
    EXPECT_EQ(bursts(armory), "") << "no new grade, no burst";
}

TEST_F(ArmoryUpgrade, AGradeUpWithEnoughDuplicatesOpensTheNextGrade) {
    own(bowAt("0/10/2"));
    wallet(1000, 0);
    ArmoryScene* armory = openArmory();
    ASSERT_NE(armory, nullptr);
    // Makes sure the tap below tests a grade-up: at level 10 the next press must no longer be a
    // level-up.
    ASSERT_TRUE(armory->isNextUpgradeGradeUp());
    const std::string attack = child(armory, "attackText")->getText();

    tap(child(armory, "coinUpgrade"));
    frames(1);
    // The grade rises by one, the level starts again from 0 and one of the two duplicates is used
    // up. The gold falls by 400.
    EXPECT_EQ(saved("bow_01", EquipmentType::BOW), "1/0/1");
    EXPECT_EQ(Commons::getCurrentGold(), 600);
    EXPECT_EQ(page(armory->getUIComponent(), "rarity"), "1");
    EXPECT_TRUE(shown(child(armory, "star1")));
    EXPECT_FALSE(shown(child(armory, "star2")));
    ui::UIObject* cell = armory->getCellOf("bow_01");
    EXPECT_EQ(page(cell, "rarity"), "1");
    auto* bar = dynamic_cast<ui::UIProgressBar*>(part(cell, "collectBar"));
    ASSERT_NE(bar, nullptr);
    // The duplicate left over already counts towards the next grade, so the bar stands at 1 of 2.
    EXPECT_EQ(bar->getMax(), 2.0) << "the next grade takes two";
    EXPECT_EQ(bar->getValue(), 1.0);
    EXPECT_EQ(child(armory, "ItemStat")->getText(), "+ 0");
    EXPECT_EQ(child(armory, "attackText")->getText(), attack) << "a grade-up opens levels, it adds nothing";
    EXPECT_EQ(child(armory, "powerText")->getText(), "Power up");
    EXPECT_FALSE(armory->isNextUpgradeGradeUp());
    EXPECT_EQ(bursts(armory), "1") << "on the star just lit";
    // An empty result means the skeleton node has left the star, since bursts() doesn't look at
    // visibility.
    run(0.6f);
    EXPECT_EQ(bursts(armory), "") << "the burst goes when it has played";
}

TEST_F(ArmoryUpgrade, ADoubleTapPaysForOneUpgrade) {
    own(bowAt("0/0/0"));
    wallet(1000, 0);
    ArmoryScene* armory = openArmory();
    ASSERT_NE(armory, nullptr);
    tap(child(armory, "coinUpgrade"));
    frames(6);  // a tenth of a second
    // The 950 gold left would cover the next level's 60, so it is the short gap between the taps,
    // not the price, that stops this one.
    tap(child(armory, "coinUpgrade"));
    frames(1);
    EXPECT_EQ(saved("bow_01", EquipmentType::BOW), "0/1/0");
    EXPECT_EQ(Commons::getCurrentGold(), 950);
    EXPECT_EQ(timesPlayed("sfx_powerup.mp3"), 1);

    // Added to the frames already run, this puts the third tap beyond the repeat time counted from
    // the first. It pays the second level's price: 950 - 60 = 890.
    run(ArmoryScene::kUpgradeRepeatSeconds);
    tap(child(armory, "coinUpgrade"));
    frames(1);
    EXPECT_EQ(saved("bow_01", EquipmentType::BOW), "0/2/0") << "a later press upgrades again";
    EXPECT_EQ(Commons::getCurrentGold(), 890);
}

}  // namespace
}  // namespace armory_screen
