/*
 * Drives an image's opacity from display link ticks. Each tick advances phase_ within period_ and
 * derives value_ from it, while setValue goes the other way and finds the phase that fits the
 * current value_.
 */
#include "MTK/Nxux/Widgets/UIImageViewAlphaLFO.h"

#include "Platform/UI/Views/LayoutProperty.h"

#include <cmath>

using namespace Platform::UI;

UIImageViewAlphaLFO::UIImageViewAlphaLFO() : link_([this](double timestamp) { updateAlpha(timestamp); })
{
    link_.setFrameInterval(2);
}

UIImageViewAlphaLFO::~UIImageViewAlphaLFO() { stopTimer(); }

void UIImageViewAlphaLFO::setValue(float rate)
{
    if (!(rate > 0) || !std::isfinite(rate))
        return;
    // The first half of the period rises; this must be read before period_ changes.
    const bool rising = period_ <= 0 || phase_ <= period_ / 2;
    period_ = 2 / rate;
    const float half = period_ / 2;
    const float v = half * value_;
    // Falling at 0.25 with a new rate of 2, the period is 1 and v is 0.125, so the phase becomes
    // 0.875, which again gives 0.25.
    phase_ = rising ? v : period_ - v;
}

void UIImageViewAlphaLFO::setHidden(bool hidden)
{
    View::setHidden(hidden);
    visible_ = !hidden;
    if (hidden)
        stopTimer();
    else
        startTimer();
}

void UIImageViewAlphaLFO::startTimer()
{
    stopTimer();
    link_.start();
}

void UIImageViewAlphaLFO::updateAlpha(double timestamp)
{
    if (!visible_)
        return;
    // The first tick only records its time, as there is no earlier one to measure from.
    if (period_ > 0 && lastTimestamp_ >= 0) {
        // The remainder folds a long gap, such as time spent hidden, back into one period.
        phase_ = static_cast<float>(
            std::fmod(timestamp - lastTimestamp_ + static_cast<double>(phase_), static_cast<double>(period_)));
        const float half = period_ / 2;
        value_ = phase_ <= half ? phase_ / half : 1 - (phase_ - half) / half;
    }
    lastTimestamp_ = timestamp;
    if (period_ > 0)
        setAlpha(value_);
}

void UIImageViewAlphaLFO::awakeFromLayout()
{
    ImageView::awakeFromLayout();
    visible_ = true;
    value_ = alpha();
    startTimer();
}

bool UIImageViewAlphaLFO::applyLayoutProperty(const std::string& key, const LayoutProperty& value)
{
    if (key != "rate")
        return ImageView::applyLayoutProperty(key, value);
    setValue(value.number());
    return true;
}
