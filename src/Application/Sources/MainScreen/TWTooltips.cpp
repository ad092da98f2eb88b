/*
 * Shows one screen's help balloons at a time. A request checks the help button, makes sure the
 * anchor container is attached to the window's root view, lays the screen's anchor panel in it and
 * opens one balloon per marker that has a text. The balloons shown are kept in visiblePanels_,
 * which is emptied before another set opens, so it never holds more than one panel.
 */
#include "Application/Sources/MainScreen/TWTooltips.h"

#include "Platform/Folders/Folders.h"
#include "Platform/UI/Views/Window.h"

using namespace Platform::UI;

TWTooltips& TWTooltips::shared()
{
    static TWTooltips tips;
    return tips;
}

TWTooltips::TWTooltips()
    : tooltipsController_(std::make_shared<TooltipsViewController>(true, true)),
      strings_(std::make_shared<StringsTable>(
          std::vector<std::filesystem::path>{Platform::Folders::FromEnvironment().Resources() / "strings"}))
{
}

// The old controller's balloons and view must go before it is replaced, as nothing here could
// reach that view afterwards. The new controller's view is attached by the next showTipsForId.
void TWTooltips::configure(bool tablet, bool standardEdition)
{
    closeTips();
    if (tooltipsController_->isViewLoaded())
        tooltipsController_->view()->removeFromSuperview();
    tablet_ = tablet;
    tooltipsController_ = std::make_shared<TooltipsViewController>(tablet, standardEdition);
}

void TWTooltips::displayTipsIfNecessary(const std::string& screenId)
{
    // The button is held weakly: once it is gone, help counts as off.
    const auto button = helpButton_.lock();
    if (button && button->isSelected()) {
        showTipsForId(screenId);
        return;
    }
    // closeTips takes away only the balloons, so the blocker is lifted separately.
    if (blockerView_)
        blockerView_->removeFromSuperview();
    closeTips();
}

void TWTooltips::showTipsForId(const std::string& screenId)
{
    const auto button = helpButton_.lock();
    Window* window = button ? button->window() : nullptr;
    if (!tooltipsController_->isViewLoaded()) {
        // Checked before view() is called, since that loads the view and a later call would then
        // skip attaching it.
        if (!window || !window->rootViewController())
            return;
        auto root = window->rootViewController()->view();
        auto container = tooltipsController_->view();
        container->setFrame(root->bounds());
        // The anchors only place the balloons: touches go to the screen beneath (the
        // balloons lie on a layer of their own).
        container->setUserInteractionEnabled(false);
        root->addSubview(container);
    }
    auto container = tooltipsController_->view();
    auto anchor = tooltipsController_->getViewForId(screenId);
    if (!anchor) {
        // An id without a panel shows nothing, and the previous balloons go.
        closeTips();
        return;
    }
    anchor->setFrame(container->bounds());
    container->addSubview(anchor);
    // The container stays attached between calls, so views added to the root since then may cover
    // it.
    if (auto parent = container->superview())
        parent->bringSubviewToFront(container);
    openTipsInView(anchor, screenId);
}

std::string TWTooltips::text(const std::string& key)
{
    // The table gives the key itself back when it has no text for it.
    std::string found = strings_ ? strings_->localizedString(key, kTable) : key;
    // A text identical to its key therefore counts as missing, as does every key when there is no
    // table.
    return found == key ? std::string() : found;
}

void TWTooltips::openTipsInView(const View::Ptr& anchor, const std::string& screenId)
{
    closeTips();
    TWTooltipsPanel panel;
    panel.panelId = screenId;
    if (!blockerView_)
        blockerView_ = std::make_shared<TWTooltipsBlocker>();
    blockerView_->setFrame(anchor->bounds());
    anchor->addSubview(blockerView_);
    // A copy of the list, so the loop does not depend on what presenting a balloon does to the
    // anchor's children. It includes the blocker just added, which the loop skips.
    const auto markers = anchor->subviews();
    for (const auto& marker : markers) {
        if (marker == blockerView_)
            continue;
        const std::string tag = std::to_string(marker->tag());
        std::string shown = text(screenId + tag);
        auto direction = CalloutView::Direction::Any;
        float pointer = pointerSize;
        // The plain key wins: for id "Amp" and tag 3, "Amp3" is tried first, and the variants,
        // such as "Amp_UP_3", only if it is empty.
        if (shown.empty()) {
            const std::string up = text(screenId + "_UP_" + tag), down = text(screenId + "_DOWN_" + tag),
                              none = text(screenId + "_NOPOINTER_" + tag);
            // With several variants present the text is taken from NOPOINTER, then DOWN, then UP.
            // The direction is chosen separately, so a NOPOINTER text beside a DOWN one still gets
            // direction Down, with pointer size 0.
            shown = !none.empty() ? none : !down.empty() ? down : up;
            direction = !down.empty() ? CalloutView::Direction::Down
                        : !up.empty() ? CalloutView::Direction::Up
                                      : CalloutView::Direction::Any;
            if (!none.empty())
                pointer = 0;
        }
        if (shown.empty())
            continue;
        auto tip = CalloutView::make(shown);
        setupTooltip(*tip, direction, pointer);
        tip->presentFromRect(marker->frame(), *anchor);
        panel.panelTooltips.push_back(tip);
    }
    // Stored even when no marker had a text, so an entry here does not prove that a balloon shows.
    visiblePanels_.push_back(std::move(panel));
}

void TWTooltips::setupTooltip(CalloutView& tip, CalloutView::Direction direction, float pointer) const
{
    CalloutView::Style style;
    style.popIn = true;
    // The setting is inverted here: with disableTapToDismiss at its default of true, a tap leaves
    // the balloon up.
    style.tapToDismiss = !disableTapToDismiss;
    style.background = backgroundColor;
    style.border = borderColor;
    style.text = textColor;
    style.font = tablet_ ? textFontPad : textFontPhone;
    style.pointerSize = pointer;
    style.direction = direction;
    if (limitTooltipsWidth)
        style.maximumWidth = kLimitedWidth;
    tip.setStyle(style);
}

void TWTooltips::closeTips()
{
    // The balloons are removed before the list that holds them is cleared; with nothing open this
    // does nothing.
    for (auto& panel : visiblePanels_)
        panel.removeTooltips();
    visiblePanels_.clear();
}
