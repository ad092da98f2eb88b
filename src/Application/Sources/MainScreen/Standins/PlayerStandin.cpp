/*
 * Slides the footer bar in and out of the main view as the page's visibility changes.
 */
#include "Application/Sources/MainScreen/Standins/PlayerStandin.h"

#include "Application/Sources/MainScreen/MainViewController.h"

#include <algorithm>

using namespace Platform::UI;

void PlayerStandin::setVisible(bool visible)
{
    PanelStandin::setVisible(visible);
    // Calls that repeat the current state are still recorded by the base but move nothing.
    if (visible == shown_)
        return;
    shown_ = visible;
    if (!visible) {
        footerView_->removeFromSuperview();
        return;
    }
    MainViewController* main = mainViewController();
    if (!main)
        return;
    const auto root = main->view();
    footerView_->setFrame({0, root->bounds().height() - kFooterHeight, 320, kFooterHeight});
    const auto& children = root->subviews();
    const auto presets = std::find(children.begin(), children.end(), main->presets->view());
    // The presets view's index puts the footer just beneath it; without that view the index equals
    // the child count.
    root->insertSubview(footerView_, static_cast<std::size_t>(presets - children.begin()));
}
