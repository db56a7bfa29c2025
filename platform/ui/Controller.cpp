/*
 * Maps page names to indices and funnels both ways of selecting through setSelectedIndex, which
 * alone changes the selection and notifies the owner, then the handler.
 */
#include "platform/ui/Controller.h"

#include "platform/engine/Log.h"
#include "platform/ui/UIComponent.h"

namespace ui {

// The first page starts selected without any notification.
Controller::Controller(UIComponent* owner, std::string name, std::vector<std::string> pages)
    : _owner(owner), _name(std::move(name)), _pages(std::move(pages)), _selected(_pages.empty() ? -1 : 0) {}

const std::string& Controller::getPageName(int index) const {
    // A static empty string, since the function returns a reference that must outlive the call.
    static const std::string kNone;
    return index >= 0 && index < getPageCount() ? _pages[static_cast<size_t>(index)] : kNone;
}

int Controller::getPageIndex(const std::string& page) const {
    for (size_t i = 0; i < _pages.size(); ++i) {
        if (_pages[i] == page) return static_cast<int>(i);
    }
    return -1;
}

void Controller::setSelectedIndex(int index) {
    if (index < 0 || index >= getPageCount()) {
        LOG_WARN("UI", "controller '%s' of '%s' has no page %d", _name.c_str(),
                 _owner ? _owner->getName().c_str() : "", index);
        return;
    }
    // Selecting the current page again notifies nobody and keeps the previous index.
    if (index == _selected) return;
    // Both indices change before the calls below, so listeners already read the new state.
    _previous = _selected;
    _selected = index;
    if (_owner) _owner->controllerChanged(*this);
    if (_onChanged) _onChanged(*this);
}

void Controller::setSelectedPage(const std::string& page) {
    int index = getPageIndex(page);
    if (index < 0) {
        LOG_WARN("UI", "controller '%s' of '%s' has no page '%s'", _name.c_str(),
                 _owner ? _owner->getName().c_str() : "", page.c_str());
        return;
    }
    setSelectedIndex(index);
}

}  // namespace ui
