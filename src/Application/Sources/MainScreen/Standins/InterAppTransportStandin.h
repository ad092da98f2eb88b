#pragma once
// Stand-in for the transport bar of an inter-app audio host: a plain plate with its grip
// (the phone's flap handle), told which inter-app engine it follows.

#include "Application/Sources/MainScreen/Standins/StandinCalls.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/ViewController.h"

class InterAppTransportStandin final : public Platform::UI::ViewController, public StandinCalls {
public:
    std::string className() const override { return "InterAppTransportStandin"; }
    void loadView() override
    {
        auto plate = Platform::UI::View::make({0, 0, 78, 240});
        plate->setBackgroundColor(Platform::UI::Color::rgba(0.16f, 0.16f, 0.18f));
        handle_ = Platform::UI::ImageView::make();
        handle_->setFrame({58, 90, 20, 60});
        handle_->setBackgroundColor(Platform::UI::Color::white(0.45f));
        handle_->setUserInteractionEnabled(true);
        plate->addSubview(handle_);
        setView(plate);
    }
    void setDelegateAddObserver() { record("setDelegateAddObserver"); }
    // The grip the user drags the phone's flap by.
    const std::shared_ptr<Platform::UI::ImageView>& handleImageView()
    {
        view();
        return handle_;
    }

private:
    std::shared_ptr<Platform::UI::ImageView> handle_;
};
