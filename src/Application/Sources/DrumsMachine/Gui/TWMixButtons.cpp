/*
 * Builds the segments of the mix ring and turns touches on them into delegate calls. The base
 * constructor sets the ring radii and label side, then each titled segment moves itself to its own
 * start angle and sets its title. The effect segment also keeps an index into its title list and
 * advances it before the shared touch-down code runs, so the delegate already sees the new effect.
 */
#include "Application/Sources/DrumsMachine/Gui/TWMixButtons.h"

using namespace Platform::UI;

namespace {

// The start of each titled segment's sector.
constexpr float kExportStart = 28.5f, kSoloStart = 59.5f, kMuteStart = 90.5f, kFxStart = 121.5f;

// Reuses the radii the base constructor has set, so it must run after it. EXPORT spans 28.5 to
// 58.5, which leaves one degree before SOLO at 59.5.
void placeAt(TWArcButton& button, float start)
{
    button.setArc(start, TWMixButton::kSegmentDegrees, button.arcInnerRadius(), button.arcOuterRadius());
}

} // namespace

TWMixButton::TWMixButton()
{
    const auto radii = ringRadii(true);
    setArc(kExportStart, kSegmentDegrees, radii.inner, radii.outer);
    setLabelToInside(false);
    setCanDrag(false);
    activateTimer(false);
}

void TWMixButton::touchesBegan(const Touches&)
{
    if (!isUserInteractionEnabled())
        return;
    if (auto parent = superview())
        parent->bringSubviewToFront(std::static_pointer_cast<View>(shared_from_this()));
    if (auto owner = delegate())
        owner->onArcButtonTouchDown(*this);
}

void TWMixButton::touchesEnded(const Touches&)
{
    // Reported even if the segment was disabled during the touch, so a touch-down is not left
    // without its touch-up.
    if (auto owner = delegate())
        owner->onArcButtonTouchUp(*this);
}

TWMixExportButton::TWMixExportButton()
{
    placeAt(*this, kExportStart);
    setLabelText("EXPORT");
}

TWMixSoloButton::TWMixSoloButton()
{
    placeAt(*this, kSoloStart);
    setColors({Color::rgba(0.086f, 0.376f, 0.039f), Color::rgba(0.086f, 0.376f, 0.039f),
               Color::rgba(0.098f, 0.941f, 0.039f), Color::rgba(0.098f, 0.941f, 0.039f),
               Color::rgba(0.569f, 1.0f, 0.463f), Color::rgba(0.090f, 0.537f, 0.039f)});
    setLabelText("SOLO");
}

TWMixMuteButton::TWMixMuteButton()
{
    placeAt(*this, kMuteStart);
    setColors({Color::rgba(0.271f, 0.110f, 0.110f), Color::rgba(0.271f, 0.110f, 0.110f),
               Color::rgba(0.992f, 0.0f, 0.0f), Color::rgba(0.992f, 0.0f, 0.0f), Color::rgba(0.992f, 0.0f, 0.0f),
               Color::rgba(0.271f, 0.110f, 0.110f)});
    setLabelText("MUTE");
}

TWMixFxButton::TWMixFxButton(bool pad)
    : fxList_(pad ? std::vector<std::string>{"VOLUME", "SEND 1", "SEND 2"}
                  : std::vector<std::string>{"VOLUME", "REVERB"})
{
    placeAt(*this, kFxStart);
    updateButtonTitle();
}

void TWMixFxButton::setSelectedFx(int fx)
{
    // Index 2 is kept with the tablet's three titles but becomes 0 with the phone's two.
    fxIndex_ = fx >= 0 && fx <= 2 && fx < static_cast<int>(fxList_.size()) ? fx : 0;
    updateButtonTitle();
}

void TWMixFxButton::updateButtonTitle()
{
    // Retitling keeps whether effects may be chosen now.
    const bool touches = isUserInteractionEnabled() || !labelText();
    setLabelText(fxList_[static_cast<std::size_t>(fxIndex_)]);
    setUserInteractionEnabled(touches);
}

void TWMixFxButton::touchesBegan(const Touches& touches)
{
    // Repeats the base check because the step comes first; without it a disabled segment would
    // still change effect.
    if (!isUserInteractionEnabled())
        return;
    setSelectedFx((fxIndex_ + 1) % static_cast<int>(fxList_.size()));
    TWMixButton::touchesBegan(touches);
}
