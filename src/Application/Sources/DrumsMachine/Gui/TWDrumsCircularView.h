#pragma once
// A round view: it takes only points inside the circle inscribed in its frame (centred at half
// its height), so touches beside the circle reach the views behind it.

#include "Platform/UI/Views/View.h"

class TWDrumsCircularView : public Platform::UI::View {
public:
    static std::shared_ptr<TWDrumsCircularView> make(const Platform::UI::Rect& frame)
    {
        auto view = std::make_shared<TWDrumsCircularView>();
        view->setFrame(frame);
        return view;
    }
    std::string className() const override { return "TWDrumsCircularView"; }
    bool pointInside(Platform::UI::Point point) const override;
};
