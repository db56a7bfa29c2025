// A named set of pages on a component (e.g. "lock", "unlock", "selected"); selecting a page makes
// every child of the component apply its settings for that page (visibility, position, look).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

class UIComponent;

class Controller {
public:
    Controller(UIComponent* owner, std::string name, std::vector<std::string> pages);

    const std::string& getName() const { return _name; }
    UIComponent* getOwner() const { return _owner; }
    int getPageCount() const { return static_cast<int>(_pages.size()); }
    // Empty for an index out of range.
    const std::string& getPageName(int index) const;
    // -1 for a name that is not a page.
    int getPageIndex(const std::string& page) const;

    // The selected page; -1 only for a controller without pages.
    int getSelectedIndex() const { return _selected; }
    const std::string& getSelectedPage() const { return getPageName(_selected); }
    int getPreviousIndex() const { return _previous; }
    // An index out of range or an unknown page name is a content fault: logged, selection unchanged.
    void setSelectedIndex(int index);
    void setSelectedPage(const std::string& page);

    // Called after every change of the selected page.
    void onChanged(std::function<void(Controller&)> handler) { _onChanged = std::move(handler); }

private:
    UIComponent* _owner;
    std::string _name;
    std::vector<std::string> _pages;
    int _selected;
    int _previous = -1;
    std::function<void(Controller&)> _onChanged;
};

}  // namespace ui
