/*
 * The selected index is the central state: the thumb's place and the highlighted label follow from
 * it, and taps of code or drags both go through setSelectedIndex. The control's width is divided
 * into equal slots, one per stop, which the thumb, the labels and the touch handling all measure
 * with slotWidth. The thumb and label views come from setUp, which has to run before stops or an
 * image are set.
 */
#include "MTK/Nxux/Widgets/VornStepSlider.h"

#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "MTK/Nxux/Widgets/UXViewExtension.h"

#include <algorithm>
#include <cmath>

using Platform::UI::Label;
using Platform::UI::Rect;

std::shared_ptr<VornStepSlider> VornStepSlider::make(const Rect& frame)
{
    auto slider = std::make_shared<VornStepSlider>();
    slider->setFrame(frame);
    // Runs after the frame is set, because the label strip takes its width from the bounds.
    slider->setUp();
    return slider;
}

void VornStepSlider::setUp()
{
    // Both make and awakeFromLayout lead here, so an existing thumb marks the work as done and
    // prevents a second set of subviews.
    if (thumbView_)
        return;
    thumbView_ = Platform::UI::ImageView::make();
    thumbView_->setContentMode(Platform::UI::ContentMode::Center);
    addSubview(thumbView_);
    setThumbImage(UXImageCache::imageNamed(kThumbImageName));

    const float size = font_.size();
    // The strip lies above the control's own bounds. With the default font size of 14 it starts at
    // y -20 and is 18 high, ending 2 points above the top edge.
    labelsView_ = Platform::UI::View::make({0, -(size + 6), bounds().width(), size + 4});
    labelsView_->setBackgroundColor(Platform::UI::Color::clear());
    labelsView_->setUserInteractionEnabled(false);
    addSubview(labelsView_);
}

void VornStepSlider::setThumbImage(const Platform::UI::Image& image)
{
    thumbView_->setImage(image);
    // A null image gives the thumb zero size; that width also sets the least slot width in
    // setValues.
    const Platform::UI::Size size = image.isNull() ? Platform::UI::Size{} : image.size();
    thumbView_->setBounds({0, 0, size.width, size.height});
    placeThumb();
}

float VornStepSlider::slotWidth() const
{
    return stops_.empty() ? 0 : bounds().width() / static_cast<float>(stops_.size());
}

void VornStepSlider::placeThumb() const
{
    const float d = slotWidth();
    // The thumb sits at the middle of its slot: four stops over 200 points make slots of 50, so
    // index 2 lands at 125. Without stops it rests in the centre.
    const float x = stops_.empty() ? bounds().midX() : d / 2 + d * static_cast<float>(selectedIndex_);
    thumbView_->setCenter({x, bounds().midY()});
}

void VornStepSlider::setValues(const std::vector<VornStepSliderStop>& stops)
{
    if (stops == stops_)
        return;
    stops_ = stops;
    const auto n = static_cast<float>(stops_.size());
    const float thumbWidth = thumbView_->bounds().width();
    // Each slot must hold a whole thumb. Five stops with a 44-point thumb need 220 points, so a
    // narrower slider is widened, and the label strip with it; it is never narrowed here.
    if (bounds().width() < n * thumbWidth) {
        const Rect f = frame();
        setFrame({f.minX(), f.minY(), n * thumbWidth, f.height()});
        const Rect labels = labelsView_->frame();
        labelsView_->setFrame({labels.minX(), labels.minY(), bounds().width(), labels.height()});
    }
    UXViewExtension::removeSubviews(*labelsView_);
    for (std::size_t i = 0; i < stops_.size(); ++i) {
        auto label = std::make_shared<Label>();
        label->setFont(font_);
        label->setBackgroundColor(Platform::UI::Color::clear());
        label->setTextColor(textColor_);
        label->setTextAlignment(Platform::UI::TextAlignment::Center);
        label->setTag(static_cast<int>(i) + kLabelTagBase);
        // Font and text must be in place before layOutLabel, which measures them.
        label->setText(stops_[i].label);
        layOutLabel(*label, static_cast<int>(i));
        labelsView_->addSubview(label);
    }
    setSelectedIndex(0);
}

// Inner labels keep their slot exactly. With slots of 40, an end label of 50 points gets width 50,
// while one of 80 gets width 60 and its font scaled by 0.75. The first label moves left by the
// extra width (x -10 or -20), and the last keeps its x and grows to the right.
void VornStepSlider::layOutLabel(Label& label, int index) const
{
    const float d = slotWidth(), height = labelsView_->bounds().height();
    const int last = static_cast<int>(stops_.size()) - 1;
    float x = d * static_cast<float>(index), width = d;
    if (index == 0 || index == last) {
        const float text = label.font().widthOf(label.text());
        if (text > 1.5f * d) {
            width = 1.5f * d;
            label.setFont(Platform::UI::Font::named(label.font().name(), label.font().size() * width / text));
        } else if (text > d) {
            width = text;
        }
        if (index == 0)
            x = -(width - d);
    }
    label.setFrame({x, 0, width, height});
}

std::shared_ptr<Label> VornStepSlider::labelOfStop(int index) const
{
    return std::dynamic_pointer_cast<Label>(labelsView_->viewWithTag(index + kLabelTagBase));
}

void VornStepSlider::highlightStop(int index, bool on) const
{
    if (const auto label = labelOfStop(index))
        label->setTextColor(on ? highlightedTextColor_ : textColor_);
}

void VornStepSlider::setSelectedIndex(int index)
{
    if (stops_.empty())
        return;
    index = std::clamp(index, 0, static_cast<int>(stops_.size()) - 1);
    const int previous = selectedIndex_;
    selectedIndex_ = index;
    placeThumb();
    // The old label is cleared before the new one is lit, so choosing the same stop again still
    // ends highlighted.
    highlightStop(previous, false);
    highlightStop(index, true);
    // Sent last, so a listener already reads the new index and value. Calls from code notify just
    // as drags do.
    if (index != previous)
        sendActionsForControlEvents(Platform::UI::kValueChanged);
}

void VornStepSlider::setSelectedValue(const VornStepSliderStop::Value& value)
{
    // Keeps the present stop when several share the value. The variant compares type as well, so
    // an int 1 does not match a double 1.0.
    if (const auto current = selectedValue(); current && *current == value)
        return;
    const auto found =
        std::find_if(stops_.begin(), stops_.end(), [&](const VornStepSliderStop& stop) { return stop.value == value; });
    if (found != stops_.end())
        setSelectedIndex(static_cast<int>(found - stops_.begin()));
}

std::optional<VornStepSliderStop::Value> VornStepSlider::selectedValue() const
{
    if (stops_.empty())
        return std::nullopt;
    return stops_[static_cast<std::size_t>(selectedIndex_)].value;
}

bool VornStepSlider::beginTracking(const Platform::UI::Touch& touch)
{
    return !stops_.empty() && thumbView_->frame().contains(touch.locationInView(this));
}

bool VornStepSlider::continueTracking(const Platform::UI::Touch& touch)
{
    const float d = slotWidth();
    if (d > 0)
        setSelectedIndex(static_cast<int>(std::trunc(touch.locationInView(this).x / d)));
    return true;
}
