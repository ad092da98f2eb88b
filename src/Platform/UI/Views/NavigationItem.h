#pragma once
// What a controller shows in the navigation bar while it is on top: a title (or a view in
// its place) and the buttons on either side. A missing left button becomes the back button
// when there is a controller beneath.

#include "Platform/UI/Views/BarButtonItem.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {

struct NavigationItem {
    std::string title;
    View::Ptr titleView;
    std::shared_ptr<BarButtonItem> leftBarButtonItem, rightBarButtonItem;
    bool hidesBackButton = false;
    // The title of the back button shown above the next controller; empty: this title.
    std::string backButtonTitle;
};

} // namespace Platform::UI
