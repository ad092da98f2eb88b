#pragma once
// The playhead on the ruler: a head that sits in the ruler and a line from 33 points down
// over the tracks. Only its head takes touches (above 48 points on the tablet, 30 on the
// phone); lower touches go through to the tracks. Its owner places it on every tick.

#include "Platform/UI/Views/ImageView.h"

class RulerIndicator : public Platform::UI::View {
public:
    static constexpr float kWidth = 34;

    static std::shared_ptr<RulerIndicator> make(bool tablet);
    explicit RulerIndicator(bool tablet);

    std::string className() const override { return "RulerIndicator"; }
    Ptr hitTest(Platform::UI::Point point) override;

    const std::shared_ptr<Platform::UI::ImageView>& triangleImage() const { return triangle_; }
    const std::shared_ptr<Platform::UI::ImageView>& barImage() const { return bar_; }

private:
    void build();

    bool tablet_;
    std::shared_ptr<Platform::UI::ImageView> triangle_, bar_;
};
