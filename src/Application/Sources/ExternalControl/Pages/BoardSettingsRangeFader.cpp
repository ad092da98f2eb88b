/*
 * Turns a vertical drag into a percentage and shows it as text and as the handle's height. exact_
 * keeps fractions, while percent() cuts them off for what is shown and reported. beginTracking
 * stores the starting value and position, continueTracking works from those two, and showValue
 * redraws for drags, setPercent and layout alike. Faders must come from make, as showValue uses
 * both subviews unchecked.
 */
#include "Application/Sources/ExternalControl/Pages/BoardSettingsRangeFader.h"

#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Views/Touch.h"

#include <algorithm>
#include <string>

using namespace Platform::UI;

std::shared_ptr<BoardSettingsRangeFader> BoardSettingsRangeFader::make()
{
    auto fader = std::make_shared<BoardSettingsRangeFader>();
    fader->handle_ = ImageView::make();
    fader->handle_->setImage(UXImagesPool::shared().imageNamed(kHandleImage));
    // The handle and the text take no touches, so a drag that starts on them goes to the fader.
    fader->handle_->setUserInteractionEnabled(false);
    fader->addSubview(fader->handle_);
    fader->text_ = Label::make({});
    fader->text_->setTextAlignment(TextAlignment::Center);
    fader->text_->setTextColor(Color::white(1));
    fader->text_->setBackgroundColor(Color::clear());
    fader->text_->setUserInteractionEnabled(false);
    fader->addSubview(fader->text_);
    fader->setBackgroundColor(Color::white(0.2f));
    // Comes last, because it draws into the handle and the text.
    fader->setPercent(0);
    return fader;
}

void BoardSettingsRangeFader::setPercent(int percent)
{
    exact_ = static_cast<float>(std::clamp(percent, 0, kMaximum));
    showValue();
}

void BoardSettingsRangeFader::layoutSubviews()
{
    Control::layoutSubviews();
    text_->setFrame(bounds());
    // The handle's place depends on the bounds, so a new size needs it worked out again.
    showValue();
}

// The handle keeps its image's size, or the fader's width if it has none, and runs from the
// bottom (0) to the top (100).
void BoardSettingsRangeFader::showValue()
{
    text_->setText(std::to_string(percent()) + "%");
    const auto image = handle_->image();
    const float width = bounds().width();
    const float handleWidth = image.isNull() ? width : std::min(width, image.size().width);
    const float handleHeight = image.isNull() ? 20.0f : image.size().height;
    // With a height of 220 and a handle of 20 the travel is 200; at 25 percent the handle's top is
    // at 200 * 0.75 = 150. A fader lower than its handle gets no travel.
    const float travel = std::max(0.0f, bounds().height() - handleHeight);
    handle_->setFrame({(width - handleWidth) / 2, travel * (1 - static_cast<float>(percent()) / kMaximum), handleWidth,
                       handleHeight});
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
    // From 50, a drag 30 points up adds 15 and gives 65. From 90, 40 points up would give 110 and
    // stops at 100.
    exact_ = std::clamp(startExact_ + travelled * kPercentPerPoint, 0.0f, static_cast<float>(kMaximum));
    showValue();
    // One point up from 50 gives 50.5, still 50 when cut, so nothing is sent; one point down gives
    // 49.5, sent as 49.
    if (percent() != before)
        sendActionsForControlEvents(kValueChanged);
    return true;
}
