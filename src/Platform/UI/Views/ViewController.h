#pragma once
// Owns a view and answers for it: loading (from its layout file when it has a layout name),
// appearance and rotation (passed on to the child controllers whose views lie in its view),
// presenting other controllers modally, memory warnings, and its place in the responder
// chain (between its view and the view's superview).

#include "Platform/UI/Views/InterfaceOrientation.h"
#include "Platform/UI/Views/NavigationItem.h"
#include "Platform/UI/Views/View.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform::UI {

// Full screen covers the interface; a form sheet is a 540 x 620 panel centred over a dimmed
// interface on a tablet, and full screen on a phone.
enum class ModalPresentationStyle { FullScreen, FormSheet };

class ViewController : public Responder {
public:
    using Ptr = std::shared_ptr<ViewController>;
    using Completion = std::function<void()>;

    ViewController() = default;
    // The view comes from the layout of that name, loaded on first use.
    explicit ViewController(std::string layoutName) : layoutName_(std::move(layoutName)) {}

    std::string className() const override { return "ViewController"; }
    std::shared_ptr<Responder> nextResponder() const override;
    const std::string& layoutName() const { return layoutName_; }

    // Loads the view on first use: loadView, then viewDidLoad. A view loaded without a size
    // takes the size of the interface it is shown in.
    View::Ptr view();
    bool isViewLoaded() const { return view_ != nullptr; }
    // Null drops the view; the next view() loads it again.
    void setView(View::Ptr view);

    // The layout named at construction through the shared loader, else a plain view.
    virtual void loadView();

    // What builds a view from a layout's name for loadView; the layout loader installs
    // itself here wherever it is linked, so the view tree need not know it.
    using LayoutSource = std::function<std::shared_ptr<View>(const std::string& layoutName, ViewController& owner)>;
    static void setLayoutSource(LayoutSource source);
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    // By default drops a loaded view that is in no window.
    virtual void didReceiveMemoryWarning();

    virtual bool shouldAutorotate() const { return true; }
    // Whether the interface may turn to this orientation now: a screen that turns on some of
    // its pages only says so here (asked after shouldAutorotate and the supported mask).
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation /*to*/) const { return true; }
    virtual unsigned supportedInterfaceOrientations() const { return kOrientationMaskAll; }
    virtual void willRotateToInterfaceOrientation(InterfaceOrientation /*to*/, double /*seconds*/) {}
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation /*from*/) {}
    InterfaceOrientation interfaceOrientation() const { return orientation_; }

    // Sent by whoever shows or hides the view: this controller's hook, then its children's.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    void rotationWillBegin(InterfaceOrientation to, double seconds);
    void rotationDidEnd(InterfaceOrientation from, InterfaceOrientation to);
    // Children and presented controllers first, then this one.
    void sendMemoryWarning();

    // Children.
    void addChildViewController(const Ptr& child);
    void removeFromParentViewController();
    const std::vector<Ptr>& childViewControllers() const { return children_; }
    Ptr parentViewController() const { return parent_.lock(); }

    // Modal presentation over the window this controller's view is in; one at a time. The
    // presented view slides up from the bottom (0.3 s when animated); the completion runs
    // once it is in place and its appearance calls are done.
    void presentViewController(const Ptr& controller, bool animated, Completion completion = {});
    // Dismisses what this controller presents, or this controller when it is presented.
    void dismissViewController(bool animated, Completion completion = {});
    Ptr presentedViewController() const { return presented_; }
    Ptr presentingViewController() const { return presenting_.lock(); }
    ModalPresentationStyle modalPresentationStyle() const { return modalStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { modalStyle_ = style; }

    Size preferredContentSize() const { return preferredContentSize_; }
    void setPreferredContentSize(Size size) { preferredContentSize_ = size; }
    const std::string& title() const { return title_; }
    // Also the navigation item's title.
    void setTitle(const std::string& title);
    NavigationItem& navigationItem() { return navigationItem_; }

protected:
    // The children that get this controller's appearance and rotation calls: by default those
    // whose views lie in this controller's view.
    virtual std::vector<Ptr> appearanceChildren() const;

private:
    friend class Window;
    Ptr self() { return std::static_pointer_cast<ViewController>(shared_from_this()); }

    static LayoutSource& layoutSource();

    std::string layoutName_;
    View::Ptr view_;
    Size initialViewSize_;
    InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
    bool appearing_ = false, appearingAnimated_ = false;
    std::vector<Ptr> children_;
    std::weak_ptr<ViewController> parent_;
    Ptr presented_;
    std::weak_ptr<ViewController> presenting_;
    View::Ptr modalLayer_;
    bool coversPresenter_ = false;
    ModalPresentationStyle modalStyle_ = ModalPresentationStyle::FullScreen;
    Size preferredContentSize_;
    std::string title_;
    NavigationItem navigationItem_;
};

} // namespace Platform::UI
