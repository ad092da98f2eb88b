/*
 * Lays out a slot's two labels, colours them by what the slot holds and adds the hold and the
 * blink to the radio button's touch handling. The touch methods let the base class act first, then
 * start or stop the hold timer and correct the value. The blink borrows the highlight and gives it
 * back according to the value.
 */
#include "Application/Sources/Presets/FavouritesButton.h"

#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"

using namespace Platform::UI;

FavouritesButton::FavouritesButton() : mainLabel_(std::make_shared<Label>()), subLabel_(std::make_shared<Label>()) {}

void FavouritesButton::initWithFrame(const Rect& frame)
{
    setFrame(frame);
    const float w = frame.size.width, h = frame.size.height;
    mainLabel_->setFrame({5, 10, w - 10, h / 2});
    mainLabel_->setFont(Font::named("Helvetica", 28));
    subLabel_->setFrame({5, h - 25, w - 10, h / 6});
    subLabel_->setFont(Font::named("HelveticaNeue", 11));
    subLabel_->setTruncatesTail(true); // the stored preset's name, as long as the player typed it
    for (const auto& label : {mainLabel_, subLabel_}) {
        label->setTextAlignment(TextAlignment::Center);
        label->setBackgroundColor(std::nullopt);
        label->setTextColor(returnOffColor());
        addSubview(label);
    }
    setBackgroundImage(UXImagesPool::shared().imageNamed("FavoritesButtonOff"), kStateNormal);
    setBackgroundImage(UXImagesPool::shared().imageNamed("FavoritesButtonOn"), kStateHighlighted);
}

void FavouritesButton::setPresetData(std::string text)
{
    presetData_ = std::move(text);
    mainLabel_->setTextColor(hasPreset() ? returnOffFilledColor() : returnOffColor());
    setHighlighted(false);
}

void FavouritesButton::paintLabels(bool lit)
{
    mainLabel_->setTextColor(lit ? litColor() : hasPreset() ? returnOffFilledColor() : returnOffColor());
    subLabel_->setTextColor(lit ? litColor() : returnOffColor());
}

void FavouritesButton::startBlink()
{
    // The count starts anew, so a second store during a blink gets its full six flips.
    blinkCount_ = 0;
    blinkTimer_.start(kBlinkSeconds, true, [this] { blink(); });
}

void FavouritesButton::blink()
{
    setHighlighted(!isHighlighted());
    if (++blinkCount_ < kBlinkFlips)
        return;
    blinkTimer_.stop();
    // The sixth flip comes after 1.5 seconds; then the highlight follows the value again, whatever
    // the blink left.
    setHighlighted(value() != 0);
}

void FavouritesButton::touchesBegan(const Touches& touches)
{
    UXRadioSingle::touchesBegan(touches);
    startTimer();
}

void FavouritesButton::touchesEnded(const Touches& touches)
{
    UXRadioSingle::touchesEnded(touches);
    stopTimer();
    // Asked only now: a slot filled by a hold during this touch keeps its value, one still empty
    // goes off.
    if (!hasPreset()) {
        storeValue(0);
        setHighlighted(false);
    }
}

void FavouritesButton::touchesCancelled(const Touches& touches)
{
    UXRadioSingle::touchesCancelled(touches);
    stopTimer();
    blinkTimer_.stop();
    storeValue(0);
    setHighlighted(false);
    // Sent last, so the strip can turn the lit slot on again after the value was zeroed.
    sendActionsForControlEvents(kTouchCancel);
}
