#include "Application/Sources/ExternalControl/Pages/BoardSettingsRangeFader.h"

#include "Platform/UI/Views/Touch.h"

#include <algorithm>
#include <string>

using namespace Platform::UI;

std::shared_ptr<BoardSettingsRangeFader> BoardSettingsRangeFader::make()
{
    auto fader = std::make_shared<BoardSettingsRangeFader>();
    fader->text_ = Label::make({});
    fader->text_->setTextAlignment(TextAlignment::Center);
    fader->text_->setTextColor(Color::white(1));
    fader->text_->setBackgroundColor(Color::clear());
    fader->text_->setUserInteractionEnabled(false);
    fader->addSubview(fader->text_);
    fader->setBackgroundColor(Color::white(0.2f));
    fader->setPercent(0);
    return fader;
}

void BoardSettingsRangeFader::setPercent(int percent)
{
    exact_ = static_cast<float>(std::clamp(percent, 0, kMaximum));
    text_->setText(std::to_string(this->percent()) + "%");
}

void BoardSettingsRangeFader::layoutSubviews()
{
    Control::layoutSubviews();
    text_->setFrame(bounds());
}

bool BoardSettingsRangeFader::beginTracking(const Touch& touch)
{
    startExact_ = exact_;
    startY_ = touch.locationInView(this).y;
    return true;
}

// Up is more; the travel counts from where the touch began, so a drag back returns exactly.
bool BoardSettingsRangeFader::continueTracking(const Touch& touch)
{
    const int before = percent();
    const float travelled = startY_ - touch.locationInView(this).y;
    exact_ = std::clamp(startExact_ + travelled * kPercentPerPoint, 0.0f, static_cast<float>(kMaximum));
    text_->setText(std::to_string(percent()) + "%");
    if (percent() != before)
        sendActionsForControlEvents(kValueChanged);
    return true;
}
