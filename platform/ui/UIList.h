// A scrolling list of items made from package components: laid out in a column, a row or
// wrapping rows or columns, clipped to the object's box, scrolled by dragging (snapping to whole
// pages in page mode) or from code, with single selection, item clicks and a recycle pool.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UIComponent.h"

namespace engine {
class ClippingRectangleNode;
}

namespace ui {

enum class ListLayout {
    Column,       // one item per line, scrolls vertically
    Row,          // one item per column, scrolls horizontally
    FlowRows,     // rows filled left to right, scrolls vertically
    FlowColumns,  // columns filled top to bottom, scrolls horizontally
};

class UIList : public UIComponent {
public:
    static UIList* create();
    ~UIList() override;

    // --- Items ----------------------------------------------------------------------------------
    // The "ui://Package/item" component that addItem() makes.
    void setDefaultItem(const std::string& url) { _defaultItem = url; }
    const std::string& getDefaultItem() const { return _defaultItem; }
    // A new item at the end: taken from the recycle pool when one of the same URL is there, else
    // built from the package. Null (logged) when the item cannot be built.
    UIObject* addItem();
    UIObject* addItem(const std::string& url);
    // Puts an item back into the recycle pool.
    void removeItem(UIObject* item);
    // Every item back into the recycle pool (their look stays as it was; screens set it again).
    void clearItems();
    int getItemCount() const { return getChildCount(); }
    UIObject* getItemAt(int index) const { return getChildAt(index); }

    // --- Layout and scrolling (points) ---------------------------------------------------------
    void setLayout(ListLayout kind);
    ListLayout getLayout() const { return _layout; }
    bool isVertical() const { return _layout == ListLayout::Column || _layout == ListLayout::FlowRows; }
    // Gaps between lines and between items of a line, points.
    void setGaps(float lineGap, float itemGap);
    // Lays the items out again now (after items were shown, hidden or resized). Hidden items take
    // no room.
    void refresh();
    // How far the content is scrolled along the list's axis.
    float getScrollPosition() const { return _scroll; }
    float getMaxScrollPosition() const;
    void setScrollPosition(float points, bool animated = false);
    bool isAtStart() const { return _scroll <= 0.5f; }
    bool isAtEnd() const { return _scroll >= getMaxScrollPosition() - 0.5f; }
    // Scrolls so the item is in view (in page mode: to its page).
    void scrollToItem(int index, bool animated = false);
    // Page mode: drags settle on whole pages of the list's size.
    void setPageMode(bool pageMode) { _pageMode = pageMode; }
    bool isPageMode() const { return _pageMode; }
    // Moves by whole pages of the list's size (negative: back).
    void scrollByPages(int pages, bool animated = true);
    // A locked list does not scroll by dragging (code still scrolls it).
    void setScrollEnabled(bool enabled) { _scrollEnabled = enabled; }
    bool isScrollEnabled() const { return _scrollEnabled; }
    // Called whenever the scroll position changes.
    void onScroll(std::function<void(UIList&)> handler) { _onScroll = std::move(handler); }
    // The size of all items laid out, points.
    engine::Size getContentSize() const { return {_contentWidth, _contentHeight}; }

    // --- Selection --------------------------------------------------------------------------------
    // One item at a time; -1 clears. A selected button shows its selected look.
    void setSelectedIndex(int index);
    int getSelectedIndex() const { return _selected; }
    // Whether a tap selects the tapped item (on by default).
    void setSelectOnClick(bool select) { _selectOnClick = select; }
    // Called after a tap on an item, with the item.
    void onClickItem(std::function<void(UIObject* item)> handler) { _onClickItem = std::move(handler); }

    UIObject* hitTest(const engine::Vec2& rootPoint) override;
    void handleClick(UITouchEvent& event) override;
    // Called by the root while a touch drags the list; `travel` is the finger's travel along the
    // list's axis since the touch began (points, positive right or down).
    void dragBegin();
    void dragMove(float travel);
    void dragEnd();

protected:
    UIList();
    engine::Node* getContainerNode() const override;
    void onChildrenChanged() override;
    void onSizeChanged() override;

private:
    struct Pooled {
        std::string url;
        UIObject* item;  // retained
    };

    void layout();
    void applyScroll(float points);
    float pageLength() const { return isVertical() ? getHeight() : getWidth(); }
    void animateTo(float target);

    std::string _defaultItem;
    ListLayout _layout = ListLayout::Column;
    float _lineGap = 0.0f;
    float _itemGap = 0.0f;
    float _contentWidth = 0.0f, _contentHeight = 0.0f;
    float _scroll = 0.0f;
    float _dragStartScroll = 0.0f;
    bool _pageMode = false;
    bool _scrollEnabled = true;
    int _selected = -1;
    bool _selectOnClick = true;
    bool _inLayout = false;
    // Animated scrolls: from, to, seconds run and length.
    float _animFrom = 0.0f, _animTo = 0.0f, _animTime = 0.0f;
    bool _animating = false;
    std::vector<Pooled> _pool;
    engine::ClippingRectangleNode* _clip;  // child of the display node
    engine::Node* _container;              // child of the clip; moves with the scroll
    std::function<void(UIList&)> _onScroll;
    std::function<void(UIObject*)> _onClickItem;
};

}  // namespace ui
