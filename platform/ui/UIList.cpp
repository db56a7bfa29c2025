/*
 * Places visible items line by line inside a container node and scrolls by moving that container
 * under a clipping node. Changes to children, size, gaps or layout kind lead to a fresh layout,
 * which measures the content and then clamps the scroll to it. Drags, jumps and animations all end
 * in applyScroll, the one place that moves the container and reports scrolling. Removed items wait
 * in a pool, keyed by URL, which holds its own reference to each.
 */
#include "platform/ui/UIList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ClippingRectangleNode.h"
#include "platform/engine/Log.h"
#include "platform/ui/Ease.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UITouchEvent.h"

namespace ui {

namespace {
constexpr float kScrollAnimationSeconds = 0.3f;
constexpr const char* kScrollKey = "ui.list.scroll";
}  // namespace

UIList* UIList::create() {
    auto* list = new UIList();
    list->autorelease();
    return list;
}

UIList::UIList() : _clip(engine::ClippingRectangleNode::create()), _container(engine::Node::create()) {
    // Being opaque lets touches in the gaps between items reach the list too.
    setOpaque(true);
    getDisplayNode()->addChild(_clip);
    _clip->addChild(_container);
    _container->setCascadeOpacityEnabled(true);
    _container->setCascadeColorEnabled(true);
    _clip->setCascadeOpacityEnabled(true);
    _clip->setCascadeColorEnabled(true);
}

UIList::~UIList() {
    // Pooled items have left the child list, so the references taken for the pool are given back
    // here.
    for (Pooled& pooled : _pool) pooled.item->release();
}

engine::Node* UIList::getContainerNode() const {
    return _container;
}

UIObject* UIList::addItem() {
    if (_defaultItem.empty()) {
        LOG_WARN("UI", "list '%s' has no default item", getName().c_str());
        return nullptr;
    }
    return addItem(_defaultItem);
}

UIObject* UIList::addItem(const std::string& url) {
    UIObject* item = nullptr;
    for (auto it = _pool.begin(); it != _pool.end(); ++it) {
        if (it->url == url) {
            item = it->item;
            _pool.erase(it);
            // The item must join the list before the pool's reference is released, or it could be
            // destroyed in between.
            addChild(item);
            item->release();  // the pool's reference; the list holds it now
            return item;
        }
    }
    item = UIPackage::createObjectFromURL(url);
    if (item) addChild(item);
    return item;
}

void UIList::removeItem(UIObject* item) {
    if (!item || item->getParent() != this) return;
    // Retained before removal, because the list's own reference goes away with removeChild and the
    // pool must keep the item alive.
    item->retain();
    _pool.push_back({item->getSourceUrl(), item});
    removeChild(item);
}

// Every item is retained and pooled first, while the child list is still unchanged, and only then
// are the children removed together.
void UIList::clearItems() {
    _pool.reserve(_pool.size() + getChildren().size());
    for (UIObject* item : getChildren()) {
        item->retain();
        _pool.push_back({item->getSourceUrl(), item});
    }
    removeChildren();
    _selected = -1;
}

void UIList::setLayout(ListLayout kind) {
    _layout = kind;
    layout();
}

void UIList::setGaps(float lineGap, float itemGap) {
    _lineGap = lineGap;
    _itemGap = itemGap;
    layout();
}

void UIList::refresh() {
    layout();
}

void UIList::onChildrenChanged() {
    if (_selected >= getItemCount()) _selected = -1;
    layout();
}

void UIList::onSizeChanged() {
    UIComponent::onSizeChanged();
    _clip->setContentSize(getSize());
    _clip->setClippingRegion(engine::Rect(0.0f, 0.0f, getWidth(), getHeight()));
    _container->setContentSize(getSize());
    layout();
}

// Works in two axes: "along" runs within a line, across the scrolling axis, and lineStart advances
// with the scroll. Content size is derived from the furthest extents reached.
void UIList::layout() {
    if (_inLayout) return;
    _inLayout = true;
    // Lines run across the scrolling axis; items fill a line until the next would not fit.
    bool vertical = isVertical();
    bool flow = _layout == ListLayout::FlowRows || _layout == ListLayout::FlowColumns;
    float across = vertical ? getWidth() : getHeight();
    float lineStart = 0.0f, lineThickness = 0.0f, along = 0.0f;
    float extentAlong = 0.0f, extentAcross = 0.0f;
    bool lineEmpty = true;
    for (UIObject* item : getChildren()) {
        if (!item->isVisible()) continue;
        float itemAlong = vertical ? item->getHeight() : item->getWidth();
        float itemAcross = vertical ? item->getWidth() : item->getHeight();
        // The 0.01 absorbs rounding. With a width of 100, items 30 wide and a gap of 5, the third
        // item starts at 70 and fits exactly; the fourth would start at 105 and wraps. The first
        // visible item never wraps, so one wider than the list leaves no blank line before it.
        bool newLine = !lineEmpty && (!flow || along + itemAcross > across + 0.01f);
        if (newLine) {
            lineStart += lineThickness + _lineGap;
            lineThickness = 0.0f;
            along = 0.0f;
        }
        float px = vertical ? along : lineStart, py = vertical ? lineStart : along;
        // Items are placed by their top-left corner whatever their pivot.
        if (item->isPivotAsAnchor()) {
            px += item->getPivot().x * item->getWidth();
            py += item->getPivot().y * item->getHeight();
        }
        item->setPosition(px, py);
        along += itemAcross + _itemGap;
        lineThickness = std::max(lineThickness, itemAlong);
        // The gap added after the last item is taken off again, so it does not count as content.
        extentAcross = std::max(extentAcross, along - _itemGap);
        lineEmpty = false;
        // Without flow every item is its own line.
        if (!flow) extentAlong = lineStart + lineThickness;
    }
    if (flow) extentAlong = lineEmpty ? 0.0f : lineStart + lineThickness;
    _contentWidth = vertical ? extentAcross : extentAlong;
    _contentHeight = vertical ? extentAlong : extentAcross;
    _inLayout = false;
    // Content may have shrunk, so the old scroll is cut to the new maximum. The layout flag is
    // already cleared, so a scroll handler that asks for a refresh gets one.
    applyScroll(std::min(_scroll, getMaxScrollPosition()));
}

float UIList::getMaxScrollPosition() const {
    float content = isVertical() ? _contentHeight : _contentWidth;
    // Page mode rounds content up to whole pages so the last page can be reached in full: content
    // 250 with pages of 100 counts as 300, giving a maximum of 200. The 0.001 keeps a rounding
    // excess from adding an empty page.
    if (_pageMode && pageLength() > 0.0f) content = std::ceil(content / pageLength() - 0.001f) * pageLength();
    return std::max(0.0f, content - pageLength());
}

void UIList::applyScroll(float points) {
    points = std::clamp(points, 0.0f, getMaxScrollPosition());
    bool changed = points != _scroll;
    _scroll = points;
    // Scrolling down moves the content up, which is up in the engine's space too.
    if (isVertical()) {
        _container->setPosition(0.0f, _scroll);
    } else {
        _container->setPosition(-_scroll, 0.0f);
    }
    if (changed && _onScroll) _onScroll(*this);
}

// Calling this during an animation restarts the clock from the current scroll towards the new
// target and keeps the callback already scheduled.
void UIList::animateTo(float target) {
    target = std::clamp(target, 0.0f, getMaxScrollPosition());
    _animFrom = _scroll;
    _animTo = target;
    _animTime = 0.0f;
    if (_animating) return;
    _animating = true;
    getDisplayNode()->schedule(
        [this](float dt) {
            _animTime += dt;
            float p = applyEase(Ease::QuadOut, _animTime / kScrollAnimationSeconds);
            applyScroll(_animFrom + (_animTo - _animFrom) * p);
            if (_animTime >= kScrollAnimationSeconds) {
                _animating = false;
                getDisplayNode()->unschedule(kScrollKey);
            }
        },
        kScrollKey);
}

void UIList::setScrollPosition(float points, bool animated) {
    // A direct jump ends a running animation, whose next tick would otherwise overwrite the new
    // position.
    if (_animating && !animated) {
        _animating = false;
        getDisplayNode()->unschedule(kScrollKey);
    }
    if (animated) {
        animateTo(points);
    } else {
        applyScroll(points);
    }
}

void UIList::scrollToItem(int index, bool animated) {
    UIObject* item = getItemAt(index);
    if (!item) return;
    // Item positions are brought up to date before being read below.
    layout();
    float start = isVertical() ? item->getY() : item->getX();
    // With the pivot as anchor, the item's position is its pivot point, so the pivot offset is
    // taken off to get the leading edge.
    if (item->isPivotAsAnchor())
        start -=
            isVertical() ? item->getPivot().y * item->getHeight() : item->getPivot().x * item->getWidth();
    float length = isVertical() ? item->getHeight() : item->getWidth();
    float target = _scroll;
    // Page mode goes to the page where the item starts: start 650 with pages of 300 gives 600.
    // Otherwise the list moves just enough: at scroll 0 with a length of 100, an item from 120 to
    // 150 gives 50, and an item already in view leaves the scroll alone.
    if (_pageMode && pageLength() > 0.0f) {
        target = std::floor(start / pageLength()) * pageLength();
    } else if (start < _scroll) {
        target = start;
    } else if (start + length > _scroll + pageLength()) {
        target = start + length - pageLength();
    }
    setScrollPosition(target, animated);
}

void UIList::scrollByPages(int pages, bool animated) {
    float page = pageLength();
    // Counting starts from the nearest whole page, so from 290 with pages of 300, one page forward
    // lands on 600 and not 590.
    float base = _pageMode && page > 0.0f ? std::round(_scroll / page) * page : _scroll;
    setScrollPosition(base + static_cast<float>(pages) * page, animated);
}

void UIList::setSelectedIndex(int index) {
    if (index < -1 || index >= getItemCount()) index = -1;
    // The old button is deselected before the new one is selected, so choosing the same index
    // again leaves it selected.
    if (UIButton* old = getItemAt(_selected) ? getItemAt(_selected)->as<UIButton>() : nullptr)
        old->setSelected(false);
    _selected = index;
    if (UIButton* now = getItemAt(_selected) ? getItemAt(_selected)->as<UIButton>() : nullptr)
        now->setSelected(true);
}

UIObject* UIList::hitTest(const engine::Vec2& rootPoint) {
    // Items scrolled out of the box are clipped away and cannot be touched.
    if (!isDisplayed() || !isTouchable() || !getDisplayNode()->isRunning() || !containsRootPoint(rootPoint))
        return nullptr;
    return UIComponent::hitTest(rootPoint);
}

void UIList::handleClick(UITouchEvent& event) {
    // The target may lie deep inside an item, so the climb stops at the list's direct child. A
    // click on the list itself climbs past the top to null and selects nothing.
    UIObject* item = event.getTarget();
    while (item && item->getParent() != this) item = item->getParent();
    if (item) {
        int index = getChildIndex(item);
        if (_selectOnClick) setSelectedIndex(index);
        if (_onClickItem) _onClickItem(item);
    }
    UIComponent::handleClick(event);
}

void UIList::dragBegin() {
    // The finger takes over from a running animation, and the scroll at this moment becomes the
    // base for the whole drag.
    if (_animating) {
        _animating = false;
        getDisplayNode()->unschedule(kScrollKey);
    }
    _dragStartScroll = _scroll;
}

void UIList::dragMove(float travel) {
    // Travel is total, not per move, so it is taken from the starting scroll: start 100 and 30
    // points down gives 70.
    applyScroll(_dragStartScroll - travel);
}

void UIList::dragEnd() {
    if (!_pageMode || pageLength() <= 0.0f) return;
    // Settle on the page the drag went towards once it went a fifth of a page.
    float page = pageLength();
    float moved = _scroll - _dragStartScroll;
    float startPage = std::round(_dragStartScroll / page);
    // With pages of 300 the threshold is 60: from scroll 0, a drag to 70 settles on 300 and a drag
    // to 50 returns to 0.
    float target = startPage;
    if (moved > page * 0.2f) target = std::ceil(_scroll / page);
    if (moved < -page * 0.2f) target = std::floor(_scroll / page);
    animateTo(target * page);
}

}  // namespace ui
