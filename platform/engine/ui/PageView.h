#pragma once

#include <sys/types.h>

#include <functional>

#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {

// Pages side by side, each as large as the view, one shown at a time. A
// horizontal drag released further than the turning threshold (half the
// view's width unless a custom threshold is used) turns to the next or the
// previous page; every drag release, and every scrollToPage, ends in a
// TURNING event (also when the page stayed). setCurrentPageIndex jumps
// without an event. With no page the current index is -1.
class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE_FUNC(PageView)

    bool init() override;

    // Pages turn horizontally only; other directions are ignored.
    void setDirection(Direction direction) override;

    void addPage(Widget* page);
    // At `index` (clamped to 0 ... the page count).
    void insertPage(Widget* page, ssize_t index);
    void removePage(Widget* page);
    // Out-of-range indexes are ignored.
    void removePageAtIndex(ssize_t index);
    void removeAllPages();
    const RefVector<Widget>& getItems() const;
    // nullptr when out of range.
    Widget* getItem(ssize_t index) const;

    ssize_t getCurrentPageIndex() const { return currentPage_; }
    // Clamped to the pages there are; no event.
    void setCurrentPageIndex(ssize_t index);
    // Clamped; then a TURNING event.
    void scrollToPage(ssize_t index);
    void scrollToItem(ssize_t index) { scrollToPage(index); }

    // Also turns the custom threshold on.
    void setCustomScrollThreshold(float threshold);
    float getCustomScrollThreshold() const { return customThreshold_; }
    void setUsingCustomScrollThreshold(bool use) { usingCustomThreshold_ = use; }
    bool isUsingCustomScrollThreshold() const { return usingCustomThreshold_; }
    // The distance a drag must pass to turn a page.
    float getTurningThreshold() const;

    // Replaces the page-turn callback.
    void addEventListener(const EventCallback& callback) { eventCallback_ = callback; }

    // A widget added as a child becomes the last page.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    PageView() = default;

    void onSizeChanged() override;
    void onDragMoved(const Vec2& delta) override;
    void onDragEnded(bool dragged, const Vec2& distance) override;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    void copyClonedChildren(const Widget* model) override;

private:
    void syncPages() const;
    void layoutPages();
    void showCurrentPage();
    void adopt(Widget* page, ssize_t index);
    void fireTurning();

    mutable RefVector<Widget> pages_;
    ssize_t currentPage_ = -1;
    float customThreshold_ = 0.f;
    bool usingCustomThreshold_ = false;
    EventCallback eventCallback_;
};

}  // namespace ui
}  // namespace engine
