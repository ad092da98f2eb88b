/*
 * Keeps each title in a separate label, so it can turn while the control itself stays put. Waking
 * from layout attaches that label; later changes of pressed state or value go through the base
 * class first and then recolour it. The effect button builds on this by stepping one index through
 * two parallel lists, names and types.
 */
#include "Application/Sources/DrumsMachine/Gui/TWAngledButton.h"

#include "Application/Sources/DrumsMachine/Gui/ArcGeometry.h"
#include "Platform/UI/Views/Touch.h"

using namespace Platform::UI;

AngledTitle::AngledTitle() : label_(Label::make(Rect())) {}

void AngledTitle::attachTo(View& owner)
{
    // Waking again must not set the frame a second time, which would undo the offset from
    // setAngle.
    if (label_->superview())
        return;
    label_->setFrame(owner.bounds());
    label_->setTextAlignment(TextAlignment::Center);
    label_->setBackgroundColor(Color::clear());
    label_->setUserInteractionEnabled(false);
    owner.addSubview(label_);
}

void AngledTitle::setLook(const Font& font, Color normal, Color highlighted)
{
    label_->setFont(font);
    normal_ = normal;
    highlighted_ = highlighted;
    showHighlighted(false);
}

void AngledTitle::setAngle(float degrees, Point offset)
{
    // The offset is added to the label's current centre, so a repeated call moves it further.
    // Attach first, since attaching sets the frame.
    label_->setTransform(AffineTransform::rotation(degrees / ArcGeometry::kDegrees));
    const Point centre = label_->center();
    label_->setCenter(Point{centre.x + offset.x, centre.y + offset.y});
}

void TWAngledButton::awakeFromLayout()
{
    Button::awakeFromLayout();
    // The label draws the title from now on.
    title_.setText(titleForState(kStateNormal));
    // Emptied only after the label has taken the text; otherwise the button would draw its own
    // unturned title as well.
    setTitle("");
    title_.attachTo(*this);
}

void TWAngledButton::setTitleLook(const Font& font, Color normal, Color highlighted)
{
    title_.setLook(font, normal, highlighted);
    // setLook shows the normal colour, so the current state has to be applied again.
    syncTextColor();
}

void TWAngledButton::setHighlighted(bool on)
{
    Button::setHighlighted(on);
    syncTextColor();
}

void TWAngledSwitch::awakeFromLayout()
{
    UXSwitch::awakeFromLayout();
    title_.attachTo(*this);
}

void TWAngledSwitch::setTitleLook(const Font& font, Color normal, Color highlighted)
{
    title_.setLook(font, normal, highlighted);
    syncTextColor();
}

void TWAngledSwitch::setValue(float value)
{
    UXSwitch::setValue(value);
    syncTextColor();
}

void TWDrumsFxButton::awakeFromLayout()
{
    TWAngledButton::awakeFromLayout();
    setAngledTitle(fxList_[fxIndex_]);
}

void TWDrumsFxButton::setEffects(bool pad)
{
    fxList_ =
        pad ? std::vector<std::string>{"SEND 1", "SEND 2", "VOLUME"} : std::vector<std::string>{"REVERB", "VOLUME"};
    fxTypes_ = pad ? std::vector<int>{1, 2, 0} : std::vector<int>{1, 0};
    // The old index may not exist in the new list: 2 is valid with three entries but not with two.
    fxIndex_ = 0;
    setAngledTitle(fxList_[fxIndex_]);
}

int TWDrumsFxButton::getSelectedFxType() const { return fxTypes_[fxIndex_]; }

void TWDrumsFxButton::touchesEnded(const Touches& touches)
{
    const bool inside = !touches.empty() && bounds().contains(touches.front()->locationInView(this));
    TWAngledButton::touchesEnded(touches);
    if (!inside)
        return;
    fxIndex_ = (fxIndex_ + 1) % fxList_.size();
    setAngledTitle(fxList_[fxIndex_]);
}
