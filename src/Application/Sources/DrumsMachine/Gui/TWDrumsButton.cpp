/*
 * Holds a button that dims its surroundings when disabled and a loop button that blinks an overlay
 * image. Both schedule delayed work on the main run loop under their own address and cancel what
 * is pending before scheduling anew. The callbacks hold a bare this, which is why the destructors
 * cancel too.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsButton.h"

#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Layout/LayoutLoader.h"

#include <cmath>

using namespace Platform::UI;

TWDrumsButton::~TWDrumsButton() { Platform::RunLoop::main().cancelPerforms(this); }

void TWDrumsButton::setHolderAlpha(float alpha)
{
    // The superview fades, not the button alone, so everything else in that holder fades with it.
    if (auto holder = superview())
        holder->setAlpha(alpha);
}

void TWDrumsButton::enableButton()
{
    Platform::RunLoop::main().cancelPerforms(this);
    setUserInteractionEnabled(true);
    setHolderAlpha(1.0f);
}

void TWDrumsButton::enableButtonDelayed()
{
    Platform::RunLoop::main().cancelPerforms(this);
    setUserInteractionEnabled(true);
    // Touches work at once and only the brightening waits. disableButton cancels it; otherwise a
    // disabled button would light up late.
    Platform::RunLoop::main().performAfter(kEnableDelaySeconds, this, 0, [this] { setHolderAlpha(1.0f); });
}

void TWDrumsButton::disableButton()
{
    Platform::RunLoop::main().cancelPerforms(this);
    setUserInteractionEnabled(false);
    setHolderAlpha(kDisabledAlpha);
}

std::shared_ptr<TWDrumsLoopButton> TWDrumsLoopButton::make(const Rect& frame)
{
    auto button = std::make_shared<TWDrumsLoopButton>();
    button->setFrame(frame);
    return button;
}

TWDrumsLoopButton::~TWDrumsLoopButton() { Platform::RunLoop::main().cancelPerforms(this); }

void TWDrumsLoopButton::awakeFromLayout()
{
    Button::awakeFromLayout();
    // A second call keeps the first overlay instead of stacking another.
    if (blinkView_)
        return;
    blinkView_ = ImageView::make(LayoutLoader::shared().imageNamed(kBlinkImage));
    blinkView_->setUserInteractionEnabled(false);
    blinkView_->setHidden(true);
    const Rect own = frame();
    const Size holder = superview() ? superview()->bounds().size : own.size;
    // An origin of (-10.5, -4) places the overlay at (10, 4), at the holder's size.
    blinkView_->setFrame(
        Rect(std::fabs(std::trunc(own.minX())), std::fabs(std::trunc(own.minY())), holder.width, holder.height));
    if (auto parent = superview())
        parent->addSubview(blinkView_);
    else
        addSubview(blinkView_);
}

void TWDrumsLoopButton::setBlink(bool on)
{
    blinkMode_ = on;
    // Without this, turning blinking on twice would leave two chains toggling the same view.
    Platform::RunLoop::main().cancelPerforms(this);
    blink();
}

void TWDrumsLoopButton::blink()
{
    if (!blinkView_)
        return;
    if (!blinkMode_) {
        blinkView_->setHidden(true);
        return;
    }
    blinkView_->setHidden(!blinkView_->isHidden());
    // Each run books the next one; the chain ends once blinkMode_ is false.
    Platform::RunLoop::main().performAfter(kBlinkSeconds, this, 0, [this] { blink(); });
}
