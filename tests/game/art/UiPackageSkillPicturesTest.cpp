// The skill tree drawn by the software rasteriser over the menu it opens from, filled the way the
// skill screen fills it for a real save: each node locked or open with its level, the attack skill
// selected with its description and current value from the game's skill manager, the points and the
// level-up button. Set QUIVERLINE_SCREENSHOT_DIR to keep the picture
// (docs/screenshots/ui_main_SkillScene.png).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ArtAssets.h"
#include "PictureSheet.h"
#include "UiPackagePictureSupport.h"
#include "UiPackagePlayerSave.h"
#include "UiPackageSupport.h"
#include "game/app/LanguageManager.h"
#include "game/meta/SkillManager.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIRichText.h"

namespace {

using namespace UiPictures;
using engine::Color4B;

const char* const kNodes[] = {"skillExp", "skillGold", "skillAmmo", "skillAtk",   "skillCRR",
                              "skillCRD", "skillHP",   "skillDef",  "skillBlock", "skillPenetrate"};

// What the description says until the language files carry the skills' texts.
const char* const kMeanwhile[] = {"Experience +x_valuepercent",
                                  "Gold +x_valuepercent",
                                  "Arrows +x_valuepercent",
                                  "Attack +x_valuepercent",
                                  "Critical chance +x_valuepercent",
                                  "Critical damage +x_valuepercent",
                                  "HP +x_valuepercent",
                                  "Defence +x_valuepercent",
                                  "x_valuepercent chance to skip the enemy's defence",
                                  "Pierce chance +x_valuepercent"};

// A skill's description as the screen writes it: its key's text, the first "x_value" the current
// value with one decimal, then the first "percent" a percent sign.
std::string description(int skill) {
    std::string line = english(UiPackages::skillKeys()[skill], kMeanwhile[skill]);
    const size_t value = line.find("x_value");
    if (value != std::string::npos) {
        char number[32];
        std::snprintf(number, sizeof number, "%.1f",
                      SkillManager::getInstance()->getCurrentValueOfSkill(static_cast<SkillTreeType>(skill)));
        line.replace(value, 7, number);
    }
    const size_t percent = line.find("percent");
    if (percent != std::string::npos) line.replace(percent, 7, "%");
    return line;
}

// The skill screen as it opens in the tutorial with the attack skill at 0: no skill selected yet,
// the selection box on the attack skill, the caption "level_up".
void fillFirstSkills(ui::UIComponent& screen, int points) {
    const std::vector<int> levels = SkillManager::getInstance()->getSkillLevels();
    for (size_t i = 0; i < levels.size(); ++i) {
        auto* node = screen.getChild<ui::UIComponent>(kNodes[i]);
        ASSERT_NE(node, nullptr) << kNodes[i];
        node->getController("state")->setSelectedPage(levels[i] < 0 ? "lock" : "unlock");
        if (levels[i] >= 0) setText(*node, "level", format("%2d", levels[i]));
    }
    setText(screen, "skillPoint", std::to_string(points));
    setText(screen, "spTitle", english("skill_point", "Skill points"));
    setText(screen, "buttonLabel", english("level_up", "Level up"));
    ui::UIObject* anim = screen.getChild<ui::UIComponent>("skillAtk")->getChild("anim");
    addSkeleton(anim, "selected_box", "animation", 0.2f, anim->getWidth() / 2, anim->getHeight() / 2);
}

// The skill screen for the saved levels and points with `selected` chosen.
void fillSkills(ui::UIComponent& screen, int selected, int points) {
    const std::vector<int> levels = SkillManager::getInstance()->getSkillLevels();
    for (size_t i = 0; i < levels.size(); ++i) {
        auto* node = screen.getChild<ui::UIComponent>(kNodes[i]);
        ASSERT_NE(node, nullptr) << kNodes[i];
        if (levels[i] < 0) {
            node->getController("state")->setSelectedPage("lock");
            node->setTouchable(false);
            continue;
        }
        node->getController("state")->setSelectedPage(static_cast<int>(i) == selected ? "selected"
                                                                                      : "unlock");
        setText(*node, "level", format("%2d", levels[i]));
    }
    setText(screen, "skillPoint", std::to_string(points));
    setText(screen, "spTitle", english("skill_point", "Skill points"));
    const bool top = levels[selected] > 19;
    setText(screen, "buttonLabel", top ? english("max", "MAX") : english("level_up", "Level up"));
    ui::UIObject* button = screen.getChild("lvlupButton");
    button->setGrayed(top || points < 1);
    button->setTouchable(!top && points >= 1);
    // The description: a rich text of 306 x 50 points in the middle of its holder.
    auto* holder = screen.getChild<ui::UIComponent>("skillText2");
    ASSERT_NE(holder, nullptr);
    ui::UIRichText* text = ui::UIRichText::create();
    ui::TextStyle style;
    style.font = UiPackages::kFontFamily;
    style.fontSize = 28;
    style.color = Color4B(0x5A, 0x3A, 0x1E, 255);
    style.align = ui::HAlign::Center;
    style.verticalAlign = ui::VAlign::Middle;
    text->setStyle(style);
    text->setSize(306, 50);
    text->setText(description(selected));
    holder->addChild(text);
    // The selection box and the level-up glow play once their skeletons are shipped.
    ui::UIObject* anim = screen.getChild<ui::UIComponent>(kNodes[selected])->getChild("anim");
    addSkeleton(anim, "selected_box", "animation", 0.2f, anim->getWidth() / 2, anim->getHeight() / 2);
    if (!top && points >= 1)
        addSkeleton(button, "button_skill", "animation", 0.2f, button->getWidth() / 2,
                    button->getHeight() / 2);
}

class UiPackageSkillPictures : public ::testing::Test {
protected:
    ArtAssets art;
    UiPackages packages;
    UiPlayerSave player;
};

}  // namespace

TEST_F(UiPackageSkillPictures, TheTreeWithLockedOpenAndSelectedSkills) {
    // Four points left after raising experience, attack and hit points and opening gold and the
    // critical chance: the attack skill is selected as the screen opens once the tutorial is over.
    player.setTutorialStep(17);
    player.setSkills("[3,0,-1,5,1,-1,2,-1,-1,-1]", 4);
    PictureSheet::Frame frame =
        mainPicture({{"SkillScene", [](ui::UIComponent& screen) { fillSkills(screen, 3, 4); }}},
                    "ui_main_SkillScene.png");
    // An open node shows its icon in colour, a locked one greyed.
    const Color4B open = frame.at(416, 720 - 270 - 52), locked = frame.at(656, 720 - 270 - 52);
    EXPECT_GT(open.r, open.b + 60) << "the red critical chance medallion";
    EXPECT_LT(std::abs(locked.r - locked.b), 40) << "the locked defence skill is grey";
}

TEST_F(UiPackageSkillPictures, TheGuideToTheFirstSkill) {
    // The tutorial's first visit: the roots open at level 0, two points; the guide points at attack.
    LanguageManager::_singleton->load();
    player.setTutorialStep(10);
    player.setSkills("[0,-1,-1,0,-1,-1,0,-1,-1,-1]", 2);
    mainPicture({{"SkillScene", [](ui::UIComponent& screen) { fillFirstSkills(screen, 2); }},
                 {"TutorialScene", [](ui::UIComponent& view) { fillTutorial(view, 7, 2); }}},
                "ui_main_TutorialScene_7.png");
}
