#pragma once
// The red badge with the number of news not yet dismissed, on the menu's news row and on the
// main screen's menu button. Hidden while there are none.

#include "Platform/UI/Views/Label.h"

namespace Platform::UI {
class Canvas;
}

class GlobalMenuNewsCircle final : public Platform::UI::View {
public:
    static constexpr Platform::UI::Color kFill{0.788f, 0.031f, 0.075f, 1.0f};
    static constexpr float kInset = 2;

    static std::shared_ptr<GlobalMenuNewsCircle> make(const Platform::UI::Rect& frame);
    std::string className() const override { return "GlobalMenuNewsCircle"; }

    int numNews() const { return numNews_; }
    void setNumNews(int count);
    const std::shared_ptr<Platform::UI::Label>& label() const { return label_; }

    void draw(Platform::UI::Canvas& canvas) override;

private:
    void makeLabel();

    int numNews_ = 0;
    std::shared_ptr<Platform::UI::Label> label_;
};
