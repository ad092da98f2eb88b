/*
 * Keeps a stack of controllers and shows the last one's view between a navigation bar and a
 * toolbar. Pushes and pops change stack_ first and then, if the view is loaded, call transition,
 * which swaps the views, sends the appearance calls and refreshes the bar from the new stack.
 * Before loading, only the stack and the hidden flags change; viewDidLoad later builds the screen
 * from them. The bar's back action leads to the same popViewController that code uses.
 */
#include "Platform/UI/Navigation/NavigationController.h"

#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Constants.h"

#include <algorithm>

namespace Platform::UI {

NavigationController::NavigationController(ViewController::Ptr root)
    : bar_(std::make_shared<NavigationBar>()), toolbar_(std::make_shared<Toolbar>())
{
    if (root)
        stack_.push_back(std::move(root));
}

// Asking for the view first has it loaded, so the bar is framed and filled before a caller gets
// it.
std::shared_ptr<NavigationBar> NavigationController::navigationBar()
{
    view();
    return bar_;
}

std::shared_ptr<Toolbar> NavigationController::toolbar()
{
    view();
    return toolbar_;
}

void NavigationController::loadView()
{
    auto container = View::make();
    // Views slide in from and out to the sides during a transition; clipping hides them beyond the
    // edges.
    container->setClipsToBounds(true);
    setView(container);
}

void NavigationController::viewDidLoad()
{
    View::Ptr container = view();
    const Size size = container->bounds().size;
    bar_->setFrame(Rect(0, 0, size.width, NavigationBar::kHeight));
    bar_->setAutoresizingMask(kFlexibleWidth | kFlexibleBottomMargin);
    bar_->setHidden(barHidden_);
    toolbar_->setFrame(Rect(0, size.height - Toolbar::kHeight, size.width, Toolbar::kHeight));
    toolbar_->setAutoresizingMask(kFlexibleWidth | kFlexibleTopMargin);
    toolbar_->setHidden(toolbarHidden_);
    container->addSubview(bar_);
    container->addSubview(toolbar_);
    bar_->setBackAction([this] { popViewController(true); });
    for (const auto& c : stack_)
        addChildViewController(c);
    if (auto top = topViewController()) {
        View::Ptr shown = top->view();
        shown->setFrame(contentFrame());
        shown->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
        // Index 0 puts the content beneath the bar and the toolbar.
        container->insertSubview(shown, 0);
    }
    updateNavigationBar();
}

// What the visible bars leave over: a 480 high view with only the navigation bar gives 436 from y
// 44. The height never goes below zero.
Rect NavigationController::contentFrame()
{
    const Size size = view()->bounds().size;
    const float top = barHidden_ ? 0 : NavigationBar::kHeight;
    const float bottom = toolbarHidden_ ? 0 : Toolbar::kHeight;
    return Rect(0, top, size.width, std::max(0.0f, size.height - top - bottom));
}

void NavigationController::setNavigationBarHidden(bool hidden)
{
    barHidden_ = hidden;
    if (!isViewLoaded())
        return;
    bar_->setHidden(hidden);
    // Only the top view is resized; those under it get the current frame when a transition brings
    // them back.
    if (auto top = topViewController())
        top->view()->setFrame(contentFrame());
}

void NavigationController::setToolbarHidden(bool hidden)
{
    toolbarHidden_ = hidden;
    if (!isViewLoaded())
        return;
    toolbar_->setHidden(hidden);
    if (auto top = topViewController())
        top->view()->setFrame(contentFrame());
}

// The stack owns the controllers, so the item pointers stay valid for the length of the setItems
// call.
void NavigationController::updateNavigationBar()
{
    std::vector<const NavigationItem*> items;
    for (const auto& c : stack_)
        items.push_back(&c->navigationItem());
    bar_->setItems(items);
}

std::vector<ViewController::Ptr> NavigationController::appearanceChildren() const
{
    // The loaded check comes first so that asking for the children doesn't load a view.
    if (stack_.empty() || !stack_.back()->isViewLoaded())
        return {};
    return {stack_.back()};
}

// Null, or a controller already in the stack, is ignored, so each appears once.
void NavigationController::pushViewController(const ViewController::Ptr& controller, bool animated)
{
    if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end())
        return;
    // Taken before the push, after which the top would be the new controller itself.
    const auto from = topViewController();
    stack_.push_back(controller);
    addChildViewController(controller);
    if (!isViewLoaded())
        return;
    transition(from, controller, true, animated);
}

// The root can't be popped: with fewer than two controllers this returns null and changes nothing.
ViewController::Ptr NavigationController::popViewController(bool animated)
{
    if (stack_.size() < 2)
        return nullptr;
    const auto from = stack_.back();
    stack_.pop_back();
    if (isViewLoaded())
        transition(from, stack_.back(), false, animated);
    from->removeFromParentViewController();
    return from;
}

void NavigationController::popToRootViewController(bool animated)
{
    if (stack_.size() < 2)
        return;
    const auto from = stack_.back();
    // Copied before the resize so that the controllers live on to be detached. From A, B, C the
    // transition runs straight from C to A; B leaves without any appearance call.
    std::vector<ViewController::Ptr> removed(stack_.begin() + 1, stack_.end());
    stack_.resize(1);
    if (isViewLoaded())
        transition(from, stack_.front(), false, animated);
    for (const auto& c : removed)
        c->removeFromParentViewController();
}

// Expects stack_ to hold its new contents already, since the bar is refreshed from it. from may be
// null, when the first controller is pushed onto an empty stack.
void NavigationController::transition(const ViewController::Ptr& from, const ViewController::Ptr& to, bool forward,
                                      bool animated)
{
    View::Ptr container = view();
    const Rect place = contentFrame();
    const float width = place.size.width;
    // Appearance goes only to what shows: this controller's own view must be on screen.
    const bool onScreen = container->window() != nullptr;
    View::Ptr incoming = to->view();
    incoming->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    // With a width of 320, a push starts the new view at x 320 and sends the old one to -320; a
    // pop mirrors both.
    incoming->setFrame(animated ? place.offsetBy(forward ? width : -width, 0) : place);
    container->insertSubview(incoming, 0);
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    updateNavigationBar();
    // Captured by value because an animated transition finishes after this function has returned.
    // onScreen is the answer from the start, so each begin call gets its end call even if the
    // container leaves the window meanwhile.
    auto finish = [from, to, onScreen] {
        if (from && from->isViewLoaded())
            from->view()->removeFromSuperview();
        if (onScreen) {
            if (from)
                from->endAppearanceTransition();
            to->endAppearanceTransition();
        }
    };
    if (!animated) {
        finish();
        return;
    }
    View::Ptr outgoing = from ? from->view() : nullptr;
    // The block that sets the end frames refers to locals, so it has to run before this function
    // returns; the completion holds its own copy of finish.
    Animator::animate(
        Constants::kPushSeconds,
        [&] {
            incoming->setFrame(place);
            if (outgoing)
                outgoing->setFrame(place.offsetBy(forward ? -width : width, 0));
        },
        [finish](bool) { finish(); });
}

} // namespace Platform::UI
