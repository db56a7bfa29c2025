/*
 * Exercises a vertical list of five cells through touches and direct calls. A touch that stays put
 * selects and reports an item, while one that moves scrolls the content instead. The scroll
 * position is kept between 0 and the content height less the box height, and in page mode it rests
 * on multiples of the box height. Cells follow each other every 70 points, which the expected
 * positions are built from.
 */
#include "platform/ui/UIList.h"

#include "platform/ui/UIButton.h"
#include "tests/platform/ui/UiTestSupport.h"

class ListTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        screen = showScreen();
        list = screen->getChild<ui::UIList>("items");  // at (800, 100), 100 x 130; cells 100 x 60, gap 10
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < 5; ++i) list->getItemAt(i)->setText("cell " + std::to_string(i));
    }
    // The middle of item `index` on screen, with the list scrolled as it is.
    engine::Vec2 itemCentre(int index) const { return list->getItemAt(index)->localToRoot({50, 30}); }

    ui::UIComponent* screen = nullptr;
    ui::UIList* list = nullptr;
};

TEST_F(ListTest, TappingAnItemSelectsItAndReportsIt) {
    std::vector<ui::UIObject*> clicked;
    list->onClickItem([&](ui::UIObject* item) { clicked.push_back(item); });
    engine::Vec2 p = itemCentre(1);
    tap(p.x, p.y);
    EXPECT_EQ(list->getSelectedIndex(), 1);
    EXPECT_TRUE(list->getItemAt(1)->as<ui::UIButton>()->isSelected());
    list->setSelectedIndex(0);
    EXPECT_FALSE(list->getItemAt(1)->as<ui::UIButton>()->isSelected()) << "one item at a time";
    // Still a single entry: selecting by code changes the selection but is not reported as a
    // click.
    EXPECT_EQ(clicked, (std::vector<ui::UIObject*>{list->getItemAt(1)}));
    // An index past the last item clears the selection instead of keeping the old one.
    list->setSelectedIndex(9);
    EXPECT_EQ(list->getSelectedIndex(), -1);
}

TEST_F(ListTest, ScrollToItemBringsItIntoViewAndItemsOutsideCannotBeTouched) {
    // Content: 5 x 60 + 4 x 10 = 340 points in a 130 point box.
    EXPECT_FLOAT_EQ(list->getMaxScrollPosition(), 210.0f);
    // Item 3 starts at 3 * 70 = 210, below the 130 point box, so its centre is outside the visible
    // part.
    EXPECT_EQ(root->hitTest(list->getItemAt(3)->localToRoot({50, 30})), screen->getChild("touchArea"))
        << "clipped away: the touch falls through to what lies under the list";
    list->scrollToItem(3);
    // Scrolls just far enough to put the item's lower edge on the box's lower edge: 210 + 60 - 130
    // = 140.
    EXPECT_FLOAT_EQ(list->getScrollPosition(), 3 * 70 + 60 - 130);
    EXPECT_TRUE(list->getItemAt(3)->as<ui::UIComponent>()->containsRootPoint(itemCentre(3)));
    EXPECT_EQ(root->hitTest(itemCentre(3)), list->getItemAt(3)->as<ui::UIComponent>()->getChild("icon"));
    list->scrollToItem(0);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), 0.0f);
    EXPECT_TRUE(list->isAtStart());
    // Far beyond the maximum of 210, so the position is clamped there and the list counts as at
    // its end.
    list->setScrollPosition(5000);
    EXPECT_TRUE(list->isAtEnd());

    list->setPageMode(true);  // pages of 130 points
    list->scrollToItem(2);    // starts at 140: the second page
    EXPECT_FLOAT_EQ(list->getScrollPosition(), 130.0f);
}

TEST_F(ListTest, ADragScrollsWithoutClickingAndPageModeSettlesOnAPage) {
    int clicks = 0;
    list->onClickItem([&](ui::UIObject*) { ++clicks; });
    list->setPageMode(true);
    down(1, 850, 120);
    move(1, 850, 100);
    // The finger has left the list's box, which begins at y 100, but the drag goes on because the
    // touch began inside it.
    move(1, 850, 40);  // 80 points up
    EXPECT_FLOAT_EQ(list->getScrollPosition(), 80.0f);
    up(1, 850, 40);
    // Gives the settling movement time to run from 80 to 130; a fifth of a page is 26 points, so
    // 80 is well past it.
    frames(30);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), 130.0f) << "past a fifth of a page: the next page";
    EXPECT_EQ(clicks, 0);

    list->setScrollEnabled(false);
    down(2, 850, 120);
    move(2, 850, 20);
    up(2, 850, 20);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), 130.0f) << "a locked list does not drag";
}

TEST_F(ListTest, ClearedItemsAreReusedAndHiddenItemsTakeNoRoom) {
    ui::UIObject* first = list->getItemAt(0);
    list->clearItems();
    EXPECT_EQ(list->getItemCount(), 0);
    EXPECT_FLOAT_EQ(list->getMaxScrollPosition(), 0.0f);
    // The same object comes back, so clearing keeps the cells for reuse and a pointer to one may
    // later stand for a new item.
    EXPECT_EQ(list->addItem(), first);
    ui::UIObject* second = list->addItem();
    ui::UIObject* third = list->addItem();
    second->setVisible(false);
    list->refresh();
    // With the second cell hidden, the third moves up to 60 + 10 = 70 and the content is 70 + 60 =
    // 130 high. The hidden cell takes its gap away with it.
    EXPECT_FLOAT_EQ(third->getY(), 70.0f);
    EXPECT_FLOAT_EQ(list->getContentSize().height, 130.0f);
}
