#pragma once
// A pull tab: a black tab, straight on its left edge and rounded on its right corners, with
// four grey grip lines, over a soft shadow. It draws outside its bounds (the shadow).

#include "Platform/UI/Views/View.h"

class FlapView : public Platform::UI::View {
public:
    static constexpr float kCornerRadius = 4, kShadowBlur = 5, kShadowOpacity = 0.5f, kGripAlpha = 0.7f;
    static constexpr float kGripInset = 3;
    static constexpr float kGripX[] = {4, 6, 8, 10};

    static std::shared_ptr<FlapView> make(const Platform::UI::Rect& frame);
    FlapView();
    std::string className() const override { return "FlapView"; }
    void draw(Platform::UI::Canvas& canvas) override;
};
