#pragma once
// A view that takes no touch itself: touches on its subviews reach them, the rest go to
// whatever lies beneath.

#include "Platform/UI/Views/View.h"

namespace Platform::UI {

class PassThroughView : public View {
public:
    std::string className() const override { return "PassThroughView"; }
    View::Ptr hitTest(Point point) override
    {
        auto hit = View::hitTest(point);
        return hit.get() == this ? nullptr : hit;
    }
};

} // namespace Platform::UI
