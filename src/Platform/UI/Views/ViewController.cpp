#include "Platform/UI/Views/ViewController.h"

namespace Platform::UI {

std::shared_ptr<Responder> ViewController::nextResponder() const
{
    return view_ ? std::static_pointer_cast<Responder>(view_->superview()) : nullptr;
}

View::Ptr ViewController::view()
{
    if (!view_) {
        loadView();
        if (!view_)
            setView(View::make());
        if (view_->bounds().isEmpty())
            view_->setFrame(Rect(Point{}, initialViewSize_));
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(View::Ptr view)
{
    if (view_)
        view_->controller_.reset();
    view_ = std::move(view);
    if (view_)
        view_->controller_ = std::static_pointer_cast<ViewController>(shared_from_this());
}

} // namespace Platform::UI
