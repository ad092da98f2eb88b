/*
 * Keeps a controller's view, its children and the controller it presents in step. Appearance calls
 * come in pairs: begin stores the direction, runs the will hook and recurses into the children
 * being shown, and end reads the direction back to run the matching did hook. Presenting and
 * dismissing drive these pairs, with the slide between the two halves. Strong pointers run down to
 * children and the presented controller and weak ones back up, so these links form no ownership
 * cycle.
 */
#include "Platform/UI/Views/ViewController.h"

#include "Platform/UI/Constants.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>
#include <stdexcept>

namespace Platform::UI {

std::shared_ptr<Responder> ViewController::nextResponder() const
{
    return view_ ? std::static_pointer_cast<Responder>(view_->superview()) : nullptr;
}

View::Ptr ViewController::view()
{
    // viewDidLoad comes last, when view_ is set and sized, so it may call view() freely. A
    // loadView override must not call view() before setView, since view_ is still null and loading
    // would start over.
    if (!view_) {
        loadView();
        if (!view_)
            setView(View::make());
        // A size that loadView gave the view is kept; only an empty one is replaced.
        if (view_->bounds().isEmpty())
            view_->setFrame(Rect(Point{}, initialViewSize_));
        viewDidLoad();
    }
    return view_;
}

ViewController::LayoutSource& ViewController::layoutSource()
{
    // Built on first use, so a loader can install itself during another source file's static
    // initialisation.
    static LayoutSource source;
    return source;
}

void ViewController::setLayoutSource(LayoutSource source) { layoutSource() = std::move(source); }

void ViewController::loadView()
{
    if (layoutName_.empty()) {
        setView(View::make());
        return;
    }
    if (!layoutSource())
        throw std::logic_error("no layout loader to build \"" + layoutName_ + "\"");
    setView(layoutSource()(layoutName_, *this));
}

void ViewController::setView(View::Ptr view)
{
    if (view_)
        view_->controller_.reset();
    view_ = std::move(view);
    // self() needs a shared_ptr owner, so a non-null view cannot be set from a constructor.
    if (view_)
        view_->controller_ = self();
}

void ViewController::didReceiveMemoryWarning()
{
    // The next view() runs viewDidLoad again, so that hook must bear repeating.
    if (view_ && view_->window() == nullptr)
        setView(nullptr);
}

std::vector<ViewController::Ptr> ViewController::appearanceChildren() const
{
    std::vector<Ptr> shown;
    // Reads view_ directly, because view() would load the views of children not yet shown.
    for (const auto& child : children_)
        if (view_ && child->view_ && child->view_->isDescendantOf(view_.get()))
            shown.push_back(child);
    return shown;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    appearing_ = appearing;
    appearingAnimated_ = animated;
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    // Listed after the hook, so a child view added in viewWillAppear counts. The list is a copy,
    // so a child's hook may change children_.
    for (const auto& child : appearanceChildren())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    if (appearing_)
        viewDidAppear(appearingAnimated_);
    else
        viewDidDisappear(appearingAnimated_);
    for (const auto& child : appearanceChildren())
        child->endAppearanceTransition();
}

void ViewController::rotationWillBegin(InterfaceOrientation to, double seconds)
{
    willRotateToInterfaceOrientation(to, seconds);
    for (const auto& child : appearanceChildren())
        child->rotationWillBegin(to, seconds);
    if (presented_)
        presented_->rotationWillBegin(to, seconds);
}

void ViewController::rotationDidEnd(InterfaceOrientation from, InterfaceOrientation to)
{
    // Set before the hooks, so they already read the new orientation; rotationWillBegin leaves the
    // old one in place.
    orientation_ = to;
    didRotateFromInterfaceOrientation(from);
    for (const auto& child : appearanceChildren())
        child->rotationDidEnd(from, to);
    if (presented_)
        presented_->rotationDidEnd(from, to);
}

void ViewController::sendMemoryWarning()
{
    // Iterates a copy, because a child's handler may add or remove children.
    const auto children = children_;
    for (const auto& child : children)
        child->sendMemoryWarning();
    if (presented_)
        presented_->sendMemoryWarning();
    didReceiveMemoryWarning();
}

void ViewController::addChildViewController(const Ptr& child)
{
    if (!child || child.get() == this)
        return;
    // Keeps a child under one parent. Adding a child again moves it to the end of the list.
    child->removeFromParentViewController();
    child->parent_ = self();
    children_.push_back(child);
}

void ViewController::removeFromParentViewController()
{
    auto parent = parent_.lock();
    if (!parent)
        return;
    // The parent's list may hold the last strong pointer, so this one keeps the controller alive
    // until parent_ is reset.
    const auto keep = self();
    std::erase(parent->children_, keep);
    parent_.reset();
}

void ViewController::setTitle(const std::string& title)
{
    title_ = title;
    navigationItem_.title = title;
}

void ViewController::presentViewController(const Ptr& controller, bool animated, Completion completion)
{
    Window* window = view()->window();
    // A refused presentation does nothing at all, so the completion does not run.
    if (!controller || presented_ || controller->presenting_.lock() || !window)
        return;
    presented_ = controller;
    controller->presenting_ = self();
    controller->orientation_ = window->orientation();

    auto layer = View::make();
    window->addInterfaceLayer(layer);
    controller->modalLayer_ = layer;
    const Size area = layer->bounds().size;
    const bool sheet = controller->modalStyle_ == ModalPresentationStyle::FormSheet && window->profile().isPad();
    using namespace Constants;
    // In a 1024 x 768 layer a 540 x 620 sheet starts at x = (1024 - 540) / 2 = 242 and y = (768 -
    // 620) / 2 = 74.
    const Rect place = sheet ? Rect((area.width - kFormSheetWidth) * 0.5f, (area.height - kFormSheetHeight) * 0.5f,
                                    kFormSheetWidth, kFormSheetHeight)
                             : Rect(Point{}, area);
    if (sheet)
        layer->setBackgroundColor(Color::white(0, kDimmingAlpha));
    // Must precede view(), which may load the view and size it from this.
    controller->initialViewSize_ = place.size;
    View::Ptr shown = controller->view();
    shown->setFrame(animated ? place.offsetBy(0, area.height) : place);
    shown->setAutoresizingMask(sheet ? kFlexibleLeftMargin | kFlexibleRightMargin | kFlexibleTopMargin |
                                           kFlexibleBottomMargin
                                     : kFlexibleWidth | kFlexibleHeight);
    layer->addSubview(shown);

    const bool covers = !sheet;
    // Remembered so that dismissal pairs with what was done here, even if the modal style changes
    // meanwhile. A sheet leaves the presenter visible, so the presenter gets no disappearance
    // calls.
    controller->coversPresenter_ = covers;
    controller->beginAppearanceTransition(true, animated);
    if (covers)
        beginAppearanceTransition(false, animated);
    // Holds both controllers strongly, so they outlive the animation.
    auto finish = [presenter = self(), controller, covers, completion = std::move(completion)] {
        controller->endAppearanceTransition();
        if (covers)
            presenter->endAppearanceTransition();
        if (completion)
            completion();
    };
    if (animated)
        Animator::animate(
            kModalSeconds, [&] { shown->setFrame(place); }, [finish](bool) { finish(); });
    else
        finish();
}

void ViewController::dismissViewController(bool animated, Completion completion)
{
    if (!presented_) {
        // A controller that presents nothing passes the request to its presenter. With no
        // presenter either, nothing happens and the completion is dropped.
        if (auto presenter = presenting_.lock())
            presenter->dismissViewController(animated, std::move(completion));
        return;
    }
    const Ptr controller = presented_;
    const View::Ptr layer = controller->modalLayer_;
    const bool covers = controller->coversPresenter_;
    controller->beginAppearanceTransition(false, animated);
    if (covers)
        beginAppearanceTransition(true, animated);
    auto finish = [presenter = self(), controller, layer, covers, completion = std::move(completion)] {
        // The layer and the links go before the did hooks and the completion, so that code already
        // finds presented_ empty and can present another controller.
        if (layer)
            layer->removeFromSuperview();
        controller->modalLayer_.reset();
        controller->presenting_.reset();
        presenter->presented_.reset();
        controller->endAppearanceTransition();
        if (covers)
            presenter->endAppearanceTransition();
        if (completion)
            completion();
    };
    if (animated && layer) {
        View::Ptr shown = controller->view();
        const Rect below = shown->frame().offsetBy(0, layer->bounds().height());
        Animator::animate(
            Constants::kModalSeconds, [&] { shown->setFrame(below); }, [finish](bool) { finish(); });
    } else {
        finish();
    }
}

} // namespace Platform::UI
