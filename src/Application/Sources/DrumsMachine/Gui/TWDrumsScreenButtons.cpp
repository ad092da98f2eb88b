/*
 * Lays out and colours three controls of the drum screen. The tap-tempo button shows its text in
 * labels placed beside it in its parent, so it must be in the view tree before awakeFromLayout
 * runs, and each change of highlight recolours them by hand. The transport button packs a status
 * image, a progress text and a switch into one row. The circular button draws its normal and
 * pressed disc images in code, once its inner button is known.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsScreenButtons.h"

#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Views/ImageView.h"

#include <cmath>
#include <cstdio>

using namespace Platform::UI;

std::shared_ptr<TWDrumsTapTempoButton> TWDrumsTapTempoButton::make(const Rect& frame)
{
    auto button = std::make_shared<TWDrumsTapTempoButton>();
    button->setFrame(frame);
    return button;
}

void TWDrumsTapTempoButton::awakeFromLayout()
{
    TWDrumsButton::awakeFromLayout();
    setTitle("");
    auto holder = superview();
    const float width = holder ? holder->bounds().width() : bounds().width();
    // The labels sit in the parent's coordinates, so the button's offset is applied to them, cut
    // to whole points and made positive: -4.5 becomes 4. In a parent 60 wide with that offset both
    // ways, bpmLabel_ is 60 square at (4, 3) and tapLbl_ starts at y 55.
    const float x = std::fabs(std::trunc(frame().minX()));
    const float y = std::fabs(std::trunc(frame().minY()));
    bpmLabel_->setFrame(Rect(x, y - 1, width, width));
    bpmLbl_->setFrame(Rect(x, 17, width, 14));
    bpmLbl_->setFont(Font::boldSystem(9));
    tapLbl_->setFrame(Rect(x, width - 5, width, 10));
    tapLbl_->setFont(Font::boldSystem(12));
    for (const auto& label : {bpmLabel_, bpmLbl_, tapLbl_}) {
        label->setTextAlignment(TextAlignment::Center);
        label->setBackgroundColor(Color::clear());
        // The labels may cover the button, so they must let its touches pass.
        label->setUserInteractionEnabled(false);
        if (holder)
            holder->addSubview(label);
    }
    syncColors();
}

void TWDrumsTapTempoButton::setTitleLook(const Font& font, Color normal, Color highlighted)
{
    bpmLabel_->setFont(font);
    normal_ = normal;
    highlighted_ = highlighted;
    syncColors();
}

void TWDrumsTapTempoButton::setHighlighted(bool on)
{
    // The base class goes first, because syncColors reads the state back through isHighlighted.
    TWDrumsButton::setHighlighted(on);
    syncColors();
}

void TWDrumsTapTempoButton::syncColors()
{
    const bool pressed = isHighlighted();
    // When released this label is white, whatever setTitleLook was given; the normal colour
    // reaches only the other two.
    bpmLabel_->setTextColor(pressed ? highlighted_ : Color::white(1));
    bpmLbl_->setTextColor(pressed ? highlighted_ : normal_);
    tapLbl_->setTextColor(pressed ? highlighted_ : normal_);
}

std::shared_ptr<TWDrumsTransportButton> TWDrumsTransportButton::make(const Rect& frame)
{
    auto button = std::make_shared<TWDrumsTransportButton>();
    button->setFrame(frame);
    // The image and the switch are squares as high as the button, and the text takes what is left:
    // at 200 by 40 the text runs from x 40 to 160. A width below twice the height leaves it no
    // room.
    const float h = frame.height();
    button->statusImageView_ = ImageView::make();
    button->statusImageView_->setFrame(Rect(0, 0, h, h));
    button->progressLabel_ = Label::make(Rect(h, 0, frame.width() - 2 * h, h));
    button->progressLabel_->setTextAlignment(TextAlignment::Center);
    button->toggleSwitch_ = std::make_shared<UXSwitch>();
    button->toggleSwitch_->setFrame(Rect(frame.width() - h, 0, h, h));
    button->addSubview(button->statusImageView_);
    button->addSubview(button->progressLabel_);
    button->addSubview(button->toggleSwitch_);
    return button;
}

std::string TWDrumsTransportButton::progressText(int bar, int beat)
{
    // Two ints of at most 11 characters, the colon and the final zero need 24 bytes, so 32 is
    // enough.
    char text[32];
    std::snprintf(text, sizeof text, "%d:%d", bar, beat);
    return text;
}

void TWDrumsTransportButton::setTransportStatus(bool playing)
{
    statusImageView_->setHighlighted(playing);
    toggleSwitch_->setValue(playing ? 1.0f : 0.0f);
}

std::shared_ptr<TWDrumsCircularButton> TWDrumsCircularButton::make(const Rect& frame, const Rect& buttonFrame,
                                                                   float screenScale)
{
    auto holder = std::make_shared<TWDrumsCircularButton>();
    holder->setFrame(frame);
    holder->button_ = Button::make(buttonFrame);
    holder->addSubview(holder->button_);
    // Must follow the creation of the inner button, whose width sets the size of the disc.
    holder->renderImages(screenScale);
    return holder;
}

float TWDrumsCircularButton::discDiameter() const
{
    const float own = frame().width(), inner = button_ ? button_->frame().width() : 0;
    // With a holder 60 wide and a button 80 wide the disc is 60 * 60 / 80 = 45. An image of the
    // holder's size stretched over that button grows by 80 / 60, which brings the disc back to 60.
    // A missing or zero-width button gives 0 instead of a division by zero.
    return inner > 0 ? own * (own / inner) : 0;
}

void TWDrumsCircularButton::renderImages(float screenScale)
{
    if (!button_ || bounds().isEmpty())
        return;
    const float d = discDiameter();
    Path disc;
    disc.addEllipse(Rect(bounds().midX() - d / 2, bounds().midY() - d / 2, d, d));
    // Both images are drawn at the present size, so after a change of frame they stay as they were
    // until this is called again.
    ImageContext normal(bounds().size, screenScale);
    normal.canvas().fillPath(disc, Color::rgba(0.169f, 0.176f, 0.184f));
    ImageContext pressed(bounds().size, screenScale);
    pressed.canvas().fillPath(disc, Color::rgba(1.0f, 0.635f, 0.129f),
                              Shadow{{0.1f, -0.1f}, 4.5f, Color::rgba(1.0f, 0.778f, 0.149f)});
    // Stroked after the fill, so the rim and its own glow lie on top of the disc.
    pressed.canvas().strokePath(disc, Color::rgba(0.975f, 0.552f, 0.115f), 1,
                                Shadow{{0.1f, -0.1f}, 3.5f, Color::rgba(1.0f, 0.0f, 0.066f)});
    button_->setBackgroundImage(normal.makeImage(), kStateNormal);
    button_->setBackgroundImage(pressed.makeImage(), kStateHighlighted);
}
