#pragma once
// The edit menu: the standard items and the ones added, of which it shows those the first
// responder of the target view's window can perform now, in a bar above the target
// rectangle. Choosing an item hides the menu and sends its action to the first responder.

#include "Platform/UI/Views/View.h"

#include <string>
#include <vector>

namespace Platform::UI {

struct MenuItem {
    std::string title, selector;
    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

class MenuController {
public:
    static MenuController& shared();

    void setMenuItems(std::vector<MenuItem> items) { custom_ = std::move(items); }
    void setTargetRect(const Rect& rect, const View::Ptr& view);
    void setMenuVisible(bool visible);
    bool isMenuVisible() const { return bar_ != nullptr; }
    // What shows, in order: cut, copy, paste, select, select all, delete, then the added ones.
    std::vector<MenuItem> visibleItems() const;
    void performItem(const MenuItem& item);

private:
    std::shared_ptr<Responder> firstResponder() const;

    std::vector<MenuItem> custom_;
    Rect rect_;
    std::weak_ptr<View> view_;
    View::Ptr layer_, bar_;
};

} // namespace Platform::UI
