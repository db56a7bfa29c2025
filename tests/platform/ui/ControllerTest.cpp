/*
 * Checks how selecting a controller page changes the objects of a screen, and how that combines
 * with what code sets on them. Selecting a page by name or index applies the position, look and
 * visibility its children hold for that page. Visibility set by code, group membership and the
 * page are combined, and the result must reach the engine node that is drawn. Controllers belong
 * to one component instance, so nested components switch on their own.
 */
#include "platform/ui/Controller.h"

#include "platform/engine/Node.h"
#include "platform/engine/support/LogCapture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIText.h"
#include "tests/platform/ui/UiTestSupport.h"

TEST_F(UiTest, SwitchingAPageAppliesEachChildsSettingsForIt) {
    ui::UIComponent* screen = showScreen();
    ui::Controller* state = screen->getController("state");
    ASSERT_NE(state, nullptr);
    ui::UIObject* lockIcon = screen->getChild("lockIcon");
    ui::UIObject* level = screen->getChild("level");

    // What the lock icon and the level object must look like on one page.
    struct Expect {
        const char* page;
        bool iconShown;
        engine::Vec2 levelAt;
        bool levelGrayed;
        bool levelTouchable;
        float levelAlpha;
    };
    // The lock page comes first and last, so the final row proves that leaving a page and coming
    // back undoes what the other pages changed.
    const Expect pages[] = {
        {"lock", true, {100, 100}, true, false, 0.5f},
        {"selected", false, {120, 90}, false, true, 1.0f},
        {"unlock", false, {100, 100}, false, true, 1.0f},
        {"lock", true, {100, 100}, true, false, 0.5f},
    };
    for (const Expect& e : pages) {
        SCOPED_TRACE(e.page);
        state->setSelectedPage(e.page);
        EXPECT_EQ(state->getSelectedPage(), e.page);
        EXPECT_EQ(lockIcon->isDisplayed(), e.iconShown);
        // The object's answer and the engine node's flag are checked apart, since it is the node
        // that decides what gets drawn.
        EXPECT_EQ(lockIcon->getDisplayNode()->isVisible(), e.iconShown);
        EXPECT_EQ(level->getPosition(), e.levelAt);
        EXPECT_EQ(level->isGrayed(), e.levelGrayed);
        EXPECT_EQ(level->isTouchable(), e.levelTouchable);
        EXPECT_FLOAT_EQ(level->getAlpha(), e.levelAlpha);
    }
}

TEST_F(UiTest, APositionSetByCodeIsKeptForThePageShowingThen) {
    ui::UIComponent* screen = showScreen();
    ui::Controller* state = screen->getController("state");
    ui::UIObject* level = screen->getChild("level");
    state->setSelectedPage("selected");
    // Writes over the stored (120, 90) of this page alone; unlock must still show (100, 100)
    // afterwards.
    level->setPosition(130, 95);  // the page's own position now
    state->setSelectedPage("unlock");
    EXPECT_EQ(level->getPosition(), engine::Vec2(100, 100));
    // Set while unlock shows, this replaces the shared (100, 100). The selected page keeps its
    // (130, 95), and lock, which has no position of its own, shows (50, 60).
    level->setPosition(50, 60);  // pages without a position of their own share it
    state->setSelectedPage("selected");
    EXPECT_EQ(level->getPosition(), engine::Vec2(130, 95));
    state->setSelectedPage("lock");
    EXPECT_EQ(level->getPosition(), engine::Vec2(50, 60));
}

TEST_F(UiTest, AnObjectHiddenByCodeStaysHiddenOnItsPagesAndGroupsHideTheirMembers) {
    ui::UIComponent* screen = showScreen();
    ui::UIObject* lockIcon = screen->getChild("lockIcon");
    lockIcon->setVisible(false);
    // The lock page would show the icon, but visibility set by code and by the page must both
    // allow it.
    screen->getController("state")->setSelectedPage("lock");
    EXPECT_FALSE(lockIcon->isDisplayed());

    ui::UIObject* daily = screen->getChild("daily");
    // The days are children of the screen, not of the group, so hiding the group has to be carried
    // over to the nodes of its members.
    daily->setVisible(false);
    EXPECT_FALSE(screen->getChild("day1")->isDisplayed());
    EXPECT_FALSE(screen->getChild("day2")->getDisplayNode()->isVisible());
    daily->setVisible(true);
    EXPECT_TRUE(screen->getChild("day2")->getDisplayNode()->isVisible());
}

TEST_F(UiTest, AHiddenGroupHidesTheMembersOfAGroupInsideIt) {
    // The armory's info panel holds a bonus group: hiding the panel must hide the bonus line too.
    ui::UIComponent* screen = showScreen();
    // All three objects become siblings under the screen. Membership goes by name: the text names
    // the bonus group, and the bonus group names the panel, so a member has to follow the chain
    // upwards past its direct group.
    ui::UIGroup* info = ui::UIGroup::create();
    info->setName("infoPanel");
    ui::UIGroup* bonus = ui::UIGroup::create();
    bonus->setName("bonusGroup");
    bonus->setGroup("infoPanel");
    ui::UIText* bonusText = ui::UIText::create();
    bonusText->setName("bonusLine");
    bonusText->setGroup("bonusGroup");
    screen->addChild(info);
    screen->addChild(bonus);
    screen->addChild(bonusText);
    // Makes sure the line is drawn to begin with, so that the later check can be put down to
    // hiding the panel.
    ASSERT_TRUE(bonusText->getDisplayNode()->isVisible());

    info->setVisible(false);
    EXPECT_FALSE(bonusText->isDisplayed());
    EXPECT_FALSE(bonusText->getDisplayNode()->isVisible()) << "drawn although its group's group is hidden";
    info->setVisible(true);
    EXPECT_TRUE(bonusText->getDisplayNode()->isVisible());
}

TEST_F(UiTest, UnknownPagesAreLoggedAndChangeNothing) {
    ui::UIComponent* screen = showScreen();
    ui::Controller* state = screen->getController("state");
    int changes = 0;
    // Counts changes that really happen; the two refused selections and the repeated one must not
    // call it.
    state->onChanged([&](ui::Controller&) { ++changes; });
    LogCapture log;
    state->setSelectedPage("missing");
    // Index 7 is outside the pages. Like the unknown name it logs one line and leaves index 0
    // selected, which makes two lines in total.
    state->setSelectedIndex(7);
    EXPECT_EQ(log.count("UI"), 2u);
    EXPECT_EQ(state->getSelectedIndex(), 0);
    state->setSelectedIndex(2);
    state->setSelectedIndex(2);
    EXPECT_EQ(changes, 1) << "selecting the page shown is no change";
    // Still 0 after index 2 was selected twice: a repeated selection must not make the current
    // page its own previous one.
    EXPECT_EQ(state->getPreviousIndex(), 0);
}

TEST_F(UiTest, PagesOfANestedComponentAreItsOwn) {
    ui::UIComponent* screen = showScreen();
    auto* cell = screen->getChild<ui::UIButton>("day1");
    // Switches one cell; the other has a background of the same name and must keep its full alpha.
    cell->getController("rarity")->setSelectedPage("rare");
    EXPECT_FLOAT_EQ(cell->getChild("background")->getAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(screen->getChild<ui::UIComponent>("day2")->getChild("background")->getAlpha(), 1.0f);
}
