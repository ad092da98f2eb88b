#pragma once
// The clear view laid under the help balloons: a touch on it passes through to what lies
// beneath, touches on the views above it are delivered as usual.

#include "Platform/UI/Views/View.h"

class TWTooltipsBlocker final : public Platform::UI::View {
public:
    std::string className() const override { return "TWTooltipsBlocker"; }
    Ptr hitTest(Platform::UI::Point point) override
    {
        auto hit = View::hitTest(point);
        return hit.get() == this ? nullptr : hit;
    }
};
