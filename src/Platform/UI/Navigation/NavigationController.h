#pragma once
// A stack of controllers under a navigation bar (and over a toolbar when shown): the top
// one's view fills the space between. Pushing slides the new view in from the right over the
// push time, popping slides the top one out; the controllers going and coming get their
// appearance calls in order. Only the top controller gets appearance and rotation calls
// from the navigation controller.

#include "Platform/UI/Navigation/NavigationBar.h"
#include "Platform/UI/Navigation/Toolbar.h"
#include "Platform/UI/Views/ViewController.h"

namespace Platform::UI {

class NavigationController : public ViewController {
public:
    explicit NavigationController(ViewController::Ptr root);

    std::string className() const override { return "NavigationController"; }

    void pushViewController(const ViewController::Ptr& controller, bool animated);
    // The controller taken off, or null at the root.
    ViewController::Ptr popViewController(bool animated);
    void popToRootViewController(bool animated);
    const std::vector<ViewController::Ptr>& viewControllers() const { return stack_; }
    ViewController::Ptr topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }

    std::shared_ptr<NavigationBar> navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden);
    std::shared_ptr<Toolbar> toolbar();
    bool isToolbarHidden() const { return toolbarHidden_; }
    void setToolbarHidden(bool hidden);
    // Refreshes the bar from the top item after it changed.
    void updateNavigationBar();

    void loadView() override;
    void viewDidLoad() override;

protected:
    std::vector<ViewController::Ptr> appearanceChildren() const override;

private:
    Rect contentFrame();
    // Moves from the current top to `to` (already on the stack or just taken off).
    void transition(const ViewController::Ptr& from, const ViewController::Ptr& to, bool forward, bool animated);

    std::vector<ViewController::Ptr> stack_;
    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<Toolbar> toolbar_;
    bool barHidden_ = false, toolbarHidden_ = true;
};

} // namespace Platform::UI
