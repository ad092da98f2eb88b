/*
 * Builds a fixed-size box with its spinner already turning and a caption beneath it. The factory
 * only measures the view it is given; adding the box to that view is left to the caller.
 */
#pragma once
// Stand-in for the activity box the bounce lock shows: a dark rounded box with a spinner
// and a text, centred on the view it covers.

#include "Platform/UI/Views/ActivityIndicator.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

class ActivityBoxStandin final : public Platform::UI::View {
public:
    static constexpr float kWidth = 160, kHeight = 100;

    std::string className() const override { return "ActivityBoxStandin"; }

    static std::shared_ptr<ActivityBoxStandin> makeIn(const Platform::UI::View& over, const std::string& text)
    {
        using namespace Platform::UI;
        auto box = std::make_shared<ActivityBoxStandin>();
        const Rect b = over.bounds();
        // Centred once, from the bounds at this moment: over a 320 by 480 view the box lands at
        // 80, 190.
        box->setFrame({(b.width() - kWidth) / 2, (b.height() - kHeight) / 2, kWidth, kHeight});
        box->setBackgroundColor(Color::rgba(0, 0, 0, 0.75f));
        auto spinner = ActivityIndicator::make(true);
        spinner->setFrame({(kWidth - 37) / 2, 16, 37, 37});
        spinner->startAnimating();
        box->addSubview(spinner);
        box->label_ = Label::make({0, 62, kWidth, 24}, text);
        box->label_->setTextColor(Color::white(1));
        box->label_->setTextAlignment(TextAlignment::Center);
        box->addSubview(box->label_);
        return box;
    }
    // Only for boxes from makeIn, which creates the label; one constructed directly has none to
    // read.
    const std::string& text() const { return label_->text(); }

private:
    std::shared_ptr<Platform::UI::Label> label_;
};
