// The guide screens on the fixture's "TutorialScene": each kind shows its page and its control with
// the texts and skeletons it writes, and a tap on the control sends the kind's event once, after a
// moment, then the guide goes (all but the armory's leave guide); the skip button's question over
// a guide ends the tutorial, and the menu below leaves its tutorial mode for good.
#include "game/screens/TutorialScene.h"

#include "game/screens/SkipPopup.h"
#include "platform/engine/Button.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/Controller.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIProgressBar.h"
#include "tests/game/screens/MenuTestScene.h"

namespace menu_screens {
namespace {

class TutorialSceneTest : public MenuScene {
protected:
    // A guide over a stand-in screen, one frame on.
    TutorialScene* openGuide(int kind) {
        layers()->setLayer(ScreenStandIn::create());
        TutorialScene* guide = TutorialScene::create(kind);
        EXPECT_NE(guide, nullptr);
        layers()->pushLayer(guide, true);
        frames(1);
        return guide;
    }
    static skeleton::SkeletonNode* skeletonOn(ui::UIObject* object) {
        if (!object) return nullptr;
        for (engine::Node* node : object->getDisplayNode()->getChildren()) {
            if (auto* s = dynamic_cast<skeleton::SkeletonNode*>(node)) return s;
        }
        return nullptr;
    }
    static std::string playing(skeleton::SkeletonNode* node) {
        return node && node->getCurrent(0) ? node->getCurrent(0)->getAnimation().getName() : "(none)";
    }
    // The engine button laid over a plain answer of the skip question.
    static engine::Button* engineButton(BaseLayer* popup, const std::string& name) {
        ui::UIObject* art = child(popup, name);
        if (!art) return nullptr;
        for (engine::Node* node : art->getDisplayNode()->getChildren()) {
            if (auto* button = dynamic_cast<engine::Button*>(node)) return button;
        }
        return nullptr;
    }
};

TEST_F(TutorialSceneTest, EachGuideShowsItsControlAndSendsItsEventOnceOnATap) {
    const struct {
        int kind;
        const char* page;
        const char* control;
        EventId event;
        bool goes;
    } guides[] = {
        {1, "armory", "amoryButton", EventId::TUTORIAL_OPEN_ARMORY, true},
        {2, "skill", "skillButton", EventId::TUTORIAL_OPEN_SKILLS, true},
        {3, "next", "nextButton", EventId::TUTORIAL_PLAY_NEXT, true},
        {4, "powerup", "coinUpgrade", EventId::TUTORIAL_UPGRADE_ITEM, true},
        {5, "selectItem", "itemButton", EventId::TUTORIAL_SELECT_ITEM, true},
        {6, "equip", "equipButton", EventId::TUTORIAL_EQUIP_ITEM, true},
        {7, "selectSkill", "skillAtk", EventId::TUTORIAL_SELECT_SKILL, true},
        {8, "levelup", "lvlupButton", EventId::TUTORIAL_UPGRADE_SKILL, true},
        {9, "exit", "exitButton", EventId::TUTORIAL_EXIT_ARMORY, false},
    };
    for (const auto& g : guides) {
        SCOPED_TRACE(g.page);
        events.posts.clear();
        TutorialScene* guide = openGuide(g.kind);
        ui::UIComponent* view = guide->getUIComponent();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getController("state")->getSelectedPage(), g.page);
        ASSERT_NE(guide->getControl(), nullptr);
        EXPECT_EQ(guide->getControl(), view->getChild(g.control));
        EXPECT_TRUE(shown(guide->getControl()));
        ASSERT_NE(guide->getSkipButton(), nullptr);
        EXPECT_TRUE(guide->getSkipButton()->isVisible());
        // The page's own transition starts a moment after the guide opens, and loops.
        ui::Transition* pulse = view->getTransition(g.page);
        ASSERT_NE(pulse, nullptr);
        EXPECT_FALSE(pulse->isPlaying());
        run(0.2f);
        EXPECT_TRUE(pulse->isPlaying());
        run(2.0f);
        EXPECT_TRUE(pulse->isPlaying()) << "on a loop";

        tap(guide->getControl());
        tap(guide->getControl());
        EXPECT_EQ(events.count(g.event), 0) << "sent a moment later";
        run(0.2f);
        EXPECT_EQ(events.count(g.event), 1);
        EXPECT_EQ(events.posts.size(), 1u) << "nothing else";
        EXPECT_EQ(top(), g.goes ? "" : "TutorialScene");
        if (!g.goes) {
            // The armory's leave guide stays until the armory replaces every layer.
            EXPECT_EQ(layers()->getTopLayer(), guide);
        }
    }
}

TEST_F(TutorialSceneTest, EachGuideWritesItsTextsAndPlaysItsSkeletons) {
    SaveManager::_singleton->setInt(SaveKey::SKILL_POINTS, 4);
    TutorialScene* armory = openGuide(1);
    EXPECT_EQ(textOf(child(armory, "armoryTitle")), "Armory");

    TutorialScene* skill = openGuide(2);
    EXPECT_EQ(textOf(child(skill, "skillTitle")), "Skills");
    EXPECT_EQ(textOf(part(skill->getControl(), "skillPoint")), "4") << "the player's skill points";

    TutorialScene* next = openGuide(3);
    EXPECT_EQ(textOf(child(next, "nextTitle")), "Next");
    EXPECT_EQ(playing(skeletonOn(next->getControl())), "idle");

    TutorialScene* upgrade = openGuide(4);
    EXPECT_EQ(textOf(child(upgrade, "powerText")), "Power up");
    upgrade->showUpgradePrice(50);
    EXPECT_EQ(textOf(child(upgrade, "priceText")), "50") << "the price the armory asks";
    EXPECT_EQ(playing(skeletonOn(part(upgrade->getControl(), "anim"))), "active");

    TutorialScene* select = openGuide(5);
    EXPECT_EQ(select->getControl()->getIcon(), "ui://MainScreen/bow_11");
    EXPECT_FALSE(shown(part(select->getControl(), "lockPanel")));
    auto* collect = dynamic_cast<ui::UIProgressBar*>(part(select->getControl(), "collectBar"));
    ASSERT_NE(collect, nullptr);
    EXPECT_DOUBLE_EQ(collect->getMax(), 3.0);

    TutorialScene* attack = openGuide(7);
    auto* node = attack->getControl()->as<ui::UIComponent>();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getController("state")->getSelectedPage(), "unlock");
    EXPECT_EQ(textOf(part(attack->getControl(), "level")), " 0") << "two characters";

    TutorialScene* levelUp = openGuide(8);
    EXPECT_EQ(textOf(child(levelUp, "buttonLabel")), "Level up");
    EXPECT_EQ(playing(skeletonOn(levelUp->getControl())), "animation");

    // A kind the game has no guide for shows the skip button only.
    TutorialScene* none = openGuide(12);
    EXPECT_EQ(none->getControl(), nullptr);
    EXPECT_NE(none->getSkipButton(), nullptr);
    EXPECT_FALSE(none->onBackPressed()) << "the back key is left to the screens below";
}

TEST_F(TutorialSceneTest, TheSkipQuestionOverAGuideEndsTheTutorialAndTheMenuLeavesItsTutorialMode) {
    Player learner;
    learner.tutorialStep = 5;
    returningPlayer(learner);
    MainLayer* menu = openMenu();
    // The menu's step: the guide to the armory, on the next frame.
    frames(2);
    ASSERT_EQ(stack(), (std::vector<std::string>{"MainScene", "TutorialScene"}));
    auto* guide = topAs<TutorialScene>();
    EXPECT_FALSE(menu->isClickable());

    // The skip button, at the top between the level bar and the gold, opens the question on the next
    // frame.
    tapAt(468.0f, 45.0f);
    frames(1);
    ASSERT_EQ(top(), "SkipPopup");
    EXPECT_EQ(timesPlayed("sfx_click.mp3"), 1);
    engine::Button* yes = engineButton(layers()->getTopLayer(), "yesButton");
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(engineButton(layers()->getTopLayer(), "noButton"), nullptr);
    EXPECT_EQ(yes->getTitleText(), "Yes");
    tap(child(layers()->getTopLayer(), "yesButton"));
    EXPECT_EQ(tutorialStep(), MainLayer::kTutorialFinished);
    run(0.2f);
    EXPECT_EQ(events.count(EventId::TUTORIAL_SKIPPED), 1);
    EXPECT_EQ(events.count(EventId::TUTORIAL_CLOSED), 1);
    EXPECT_EQ(stack(), std::vector<std::string>{"MainScene"}) << "the question and the guide are gone";
    EXPECT_FALSE(layers()->isLayerInStack(guide));
    EXPECT_GE(menu->getTutorialStep(), MainLayer::kTutorialMenuDone);
    EXPECT_TRUE(menu->isClickable());
    // No further step of the tutorial: the menu is an ordinary menu.
    run(1.0f);
    EXPECT_EQ(stack(), std::vector<std::string>{"MainScene"});
    EXPECT_EQ(events.count(EventId::TUTORIAL_MENU_STEP), 1);
    EXPECT_EQ(events.count(EventId::TUTORIAL_CLOSED), 1);
    tap(menu->child("replayButton"));
    EXPECT_EQ(reportsWith("click_button_ev name=main_replayButton"), 1) << "its buttons answer again";
}

TEST_F(TutorialSceneTest, TheBackKeyOverAGuideReachesNoScreen) {
    openMenu();  // the tutorial finished: the menu would ask whether to quit
    TutorialScene* guide = TutorialScene::create(3);
    ASSERT_NE(guide, nullptr);
    layers()->pushLayer(guide, true);
    frames(1);
    backKey();
    run(0.2f);
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainScene", "TutorialScene"}));
}

TEST_F(TutorialSceneTest, NoToTheSkipQuestionKeepsTheGuide) {
    TutorialScene* guide = openGuide(3);
    tapAt(468.0f, 45.0f);
    frames(1);
    ASSERT_EQ(top(), "SkipPopup");
    tap(child(layers()->getTopLayer(), "noButton"));
    run(0.3f);
    EXPECT_EQ(layers()->getTopLayer(), guide);
    EXPECT_EQ(events.count(EventId::TUTORIAL_CLOSED), 0);
    tap(guide->getControl());
    run(0.2f);
    EXPECT_EQ(events.count(EventId::TUTORIAL_PLAY_NEXT), 1) << "the guide still answers";
}

}  // namespace
}  // namespace menu_screens
