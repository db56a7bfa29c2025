// The enemy's skeleton: the armour skin of ordinary enemies, the boss's own skin, and the
// right-facing labels shown only for actors on their own ground.
#include "EnemyModelTest.h"
#include "platform/skeleton/Skin.h"

namespace enemy_test {
namespace {

using Effect = PlayerAnimation::Effect;

class EnemyAnimationTest : public EnemyModelTest {
protected:
    static std::string skinOf(const Enemy& e) {
        const skeleton::Skin* skin = e.animation->getCurrentSpine()->getSkeleton().getSkin();
        return skin != nullptr ? skin->getName() : std::string("default");  // null: the default only
    }
};

TEST_F(EnemyAnimationTest, OrdinaryEnemiesWearTheArmourSkinAndBossesKeepTheirOwn) {
    Enemy grunt = place("grunt");
    ASSERT_NE(grunt.animation->getCurrentSpine(), nullptr);
    EXPECT_EQ(skinOf(grunt), "armor_00");
    // Whatever the record says, an ordinary enemy is dressed in the armour skin.
    engine::ValueMap asked = entry("grunt", 800.0f);
    asked["animation"] = engine::Value(engine::ValueMap{{"skin", engine::Value("default")}});
    Enemy dressed = place(asked);
    EXPECT_EQ(skinOf(dressed), "armor_00");
    Enemy chief = place("chief", 700.0f);
    EXPECT_EQ(skinOf(chief), "default");
    chief.animation->setCharacterEquipment();
    EXPECT_EQ(skinOf(chief), "default");
    // Both found their head and body boxes, head first.
    for (const Enemy* e : {&grunt, &chief}) {
        ASSERT_EQ(e->animation->getBoundingSlots().size(), 2u);
        EXPECT_EQ(e->animation->getBoundingSlots()[0]->getData().name, "head");
    }
}

TEST_F(EnemyAnimationTest, LabelsReadRightOfTheEffectOffsetAndShowOnlyOnTheActorsGround) {
    LogCapture logs(engine::log::Level::Warn);
    Enemy e = place("grunt");
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
    skeleton::SkeletonNode* headshot = e.animation->getEffect(Effect::Headshot);
    skeleton::SkeletonNode* crit = e.animation->getEffect(Effect::Crit);
    ASSERT_TRUE(headshot != nullptr && crit != nullptr);
    EXPECT_EQ(headshot->getSkeletonData(), spines().loadSkelData("headshot_right", 1.0f));
    EXPECT_EQ(crit->getSkeletonData(), spines().loadSkelData("critical_hit", 1.0f));
    // Effect offset (0, 185): the labels right of and above the head bar, at (140, 235).
    EXPECT_EQ(headshot->getPosition(), engine::Vec2(140.0f, 235.0f));
    EXPECT_EQ(crit->getPosition(), engine::Vec2(140.0f, 235.0f));
    EXPECT_FALSE(headshot->isVisible());

    e.animation->showEffectHeadshot();
    e.animation->showEffectCrit();
    EXPECT_TRUE(headshot->isVisible());
    EXPECT_TRUE(crit->isVisible());
    run(0.6f);  // each plays once and hides
    EXPECT_FALSE(headshot->isVisible());

    // A minion placed without a platform shows none; a head shot still counts double.
    e.node->setEnableGroundNode(false);
    e.animation->showEffectHeadshot();
    e.animation->showEffectCrit();
    EXPECT_FALSE(headshot->isVisible());
    EXPECT_FALSE(crit->isVisible());
    const int before = e.config->getHp();
    HitInfo hit;
    hit.damage = 10;
    e.config->onTakeDamage(true, hit);
    EXPECT_EQ(before - e.config->getHp(), 2 * 10 - e.config->getDefence());
    EXPECT_FALSE(headshot->isVisible());
}

}  // namespace
}  // namespace enemy_test
