#pragma once
// Owns a view and answers for it: loading, appearance, rotation, and its place in the
// responder chain (between its view and the view's superview).

#include "Platform/UI/Views/InterfaceOrientation.h"
#include "Platform/UI/Views/View.h"

namespace Platform::UI {

class ViewController : public Responder {
public:
    std::string className() const override { return "ViewController"; }
    std::shared_ptr<Responder> nextResponder() const override;

    // Loads the view on first use: loadView, then viewDidLoad. A view loaded without a size
    // takes the size of the interface it is shown in.
    View::Ptr view();
    bool isViewLoaded() const { return view_ != nullptr; }

    virtual void loadView() { setView(View::make()); }
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}

    virtual bool shouldAutorotate() const { return true; }
    virtual unsigned supportedInterfaceOrientations() const { return kOrientationMaskAll; }
    virtual void willRotateToInterfaceOrientation(InterfaceOrientation /*to*/, double /*seconds*/) {}
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation /*from*/) {}
    InterfaceOrientation interfaceOrientation() const { return orientation_; }

protected:
    void setView(View::Ptr view);

private:
    friend class Window;
    View::Ptr view_;
    Size initialViewSize_;
    InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
};

} // namespace Platform::UI
