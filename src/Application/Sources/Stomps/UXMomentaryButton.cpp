/*
 * Shows the button's normal image during a touch by swapping it with an empty one.
 */
#include "Application/Sources/Stomps/UXMomentaryButton.h"

using namespace Platform::UI;

void UXMomentaryButton::awakeFromLayout()
{
    UXButton::awakeFromLayout();
    // Saved before hiding; a null image leaves the kept one alone.
    if (!imageForState(kStateNormal).isNull())
        kept_ = imageForState(kStateNormal);
    hideImage();
}

void UXMomentaryButton::hideImage() { setImage(Image(), kStateNormal); }

void UXMomentaryButton::touchesBegan(const Touches& touches)
{
    UXButton::touchesBegan(touches);
    setImage(kept_, kStateNormal);
}

void UXMomentaryButton::touchesEnded(const Touches&)
{
    // The base method is not called, so the timer is stopped here.
    stopTimer();
    sendActionsForControlEvents(kTouchUpInside);
    hideImage();
}

void UXMomentaryButton::touchesCancelled(const Touches& touches)
{
    UXButton::touchesCancelled(touches);
    hideImage();
}
