// The skill screen on the game's own files (its package, skeletons, skill table, texts and sounds):
// every child the screen asks for is there, both languages describe every skill, a few level-ups of
// a new player's tree go through the screen's own taps and the tutorial through its guide screens,
// and the tree as a player then sees it is drawn by the software rasteriser. With QUIVERLINE_SCREENSHOT_DIR
// set the frame is kept there as menu_skills.png (docs/screenshots/menu_skills.png is made that way).
#include <set>

#include "game/screens/SkillPopup.h"
#include "game/screens/TutorialScene.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"
#include "tests/game/art/PictureSheet.h"
#include "tests/game/screens/SkillPopupTestScene.h"

namespace skill_screen {
namespace {

using S = SkillTreeType;

const char* const kDescriptionKeys[] = {"skill_exp",   "skill_gold",      "skill_arrow", "skill_atk",
                                        "skill_crit",  "skill_crit_dame", "skill_hp",    "skill_def",
                                        "skill_block", "skill_penetrate"};

class SkillPopupGameTest : public SkillScene {
protected:
    std::string resourceRoot() const override { return std::string(QUIVERLINE_SOURCE_DIR) + "/assets/"; }

    void levelUp(SkillPopup* popup, S skill) {
        tap(skillNode(popup, skill));
        tap(child(popup, "lvlupButton"));
        frames(1);
        run(0.5f);  // the reveal, if any, ends
    }
    static std::string description(BaseLayer* popup) {
        auto* holder = child(popup, "skillText2")->as<ui::UIComponent>();
        return holder && holder->getChildCount() == 1 ? holder->getChildAt(0)->getText() : "(none)";
    }
    // The next frame drawn off screen, kept as `file`; checked to be a picture, not a flat fill.
    PictureSheet::Frame picture(const std::string& file) {
        PictureSheet::Frame frame;
        engine::SoftwareRenderer renderer(frame.pixels.data(), PictureSheet::kWidth, PictureSheet::kHeight,
                                          PictureSheet::kWidth);
        engine::Renderer* previous = director->getRenderer();
        director->setRenderer(&renderer);
        director->mainLoop();
        director->setRenderer(previous);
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
    // The colour at a point of the root (top left, y down) of a drawn frame.
    static engine::Color4B at(const PictureSheet::Frame& frame, const engine::Vec2& rootPoint) {
        return frame.at(rootPoint.x, 719.0f - rootPoint.y);
    }
    // The middle of a node's ring, just inside its outer edge at the left.
    static engine::Vec2 ringPoint(BaseLayer* popup, S skill) {
        const ui::UIObject* node = skillNode(popup, skill);
        return node->localToRoot({8.0f, node->getHeight() / 2.0f});
    }
};

TEST_F(SkillPopupGameTest, BothLanguagesDescribeEverySkillWithItsValue) {
    for (int language : {0, 1}) {
        LanguageManager::Texts texts;
        LanguageManager::_singleton->loadLanguage(language, texts);
        SCOPED_TRACE(LanguageManager::getCode(language));
        for (const char* key : kDescriptionKeys) {
            ASSERT_TRUE(texts.count(key)) << key;
            EXPECT_NE(texts[key].find("x_value"), std::string::npos) << key;
        }
        for (const char* key : {"skill_point", "level_up", "max", "not_enough_resource"})
            EXPECT_FALSE(texts[key].empty()) << key;
    }
}

TEST_F(SkillPopupGameTest, ANewPlayersTreeGrowsThroughTheScreensOwnTaps) {
    // Four points after the tutorial: attack, its critical chance, then hit points.
    save(kNewLevels, 4, 17);
    SkillPopup* popup = openSkills();
    ASSERT_EQ(top(), "SkillScene");
    // Every child, skeleton and sound the screen asks for is in the game's files.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(boxedSkills(popup), std::vector<S>{S::BONUS_ATK});
    EXPECT_TRUE(glowShown(popup));
    levelUp(popup, S::BONUS_ATK);
    levelUp(popup, S::BONUS_CRIT);
    levelUp(popup, S::BONUS_HP);
    EXPECT_EQ(savedLevels(), "[0,-1,-1,1,1,0,1,0,-1,-1]");
    EXPECT_EQ(savedPoints(), 1);
    EXPECT_EQ(child(popup, "skillPoint")->getText(), "1");
    // The game's table: hit points climb by 2.5 a level.
    EXPECT_EQ(description(popup), "<b>Stout Heart</b><br/>Hit points <font color=\"#3E8E41\">+2.5%</font>");
    EXPECT_EQ(levelText(popup, S::BONUS_CRIT_DAMAGE), " 0");
    tap(skillNode(popup, S::BONUS_DEF));
    run(0.3f);
    ASSERT_EQ(popup->getSelectedSkill(), static_cast<int>(S::BONUS_DEF));
    EXPECT_EQ(description(popup), "<b>Thick Hide</b><br/>Defence <font color=\"#3E8E41\">+0.0%</font>");

    PictureSheet::Frame frame = picture("menu_skills.png");
    const engine::Color4B selected = at(frame, ringPoint(popup, S::BONUS_DEF));
    const engine::Color4B open = at(frame, ringPoint(popup, S::BONUS_HP));
    const engine::Color4B locked = at(frame, ringPoint(popup, S::BONUS_BLOCK));
    EXPECT_GT(selected.r, 200) << "the selected ring glows gold";
    EXPECT_GT(selected.g, 150);
    EXPECT_LT(selected.b, 120);
    EXPECT_LT(std::abs(locked.r - locked.b), 40) << "a locked ring is grey";
    EXPECT_GT(open.r, open.b + 40) << "an open ring is wood";
    EXPECT_FALSE(PictureSheet::near(open, selected, 20));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(SkillPopupGameTest, TheTutorialsGuidesOnTheGamesPackage) {
    save(kNewLevels, 1, 10);
    SkillPopup* popup = openSkills();
    for (const int kind : {7, 8}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(runUntil(
            [kind] { return topAs<TutorialScene>() && topAs<TutorialScene>()->getKind() == kind; }, 1.0f));
        ASSERT_NE(topAs<TutorialScene>()->getControl(), nullptr);
        tap(topAs<TutorialScene>()->getControl());
        ASSERT_TRUE(runUntil([] { return top() == "SkillScene"; }, 1.0f));
    }
    ASSERT_TRUE(runUntil([] { return skills()->getCurrentLevelOfSkill(S::BONUS_ATK) == 1; }, 1.0f));
    EXPECT_EQ(popup->getTutorialMode(), SkillPopup::TutorialMode::NONE);
    EXPECT_EQ(savedStep(), 11);
    EXPECT_EQ(savedPoints(), 0);
    EXPECT_EQ(timesPlayed("sfx_upgrade_skill.mp3"), 1);
}

}  // namespace
}  // namespace skill_screen
