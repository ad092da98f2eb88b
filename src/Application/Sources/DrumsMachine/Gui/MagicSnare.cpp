/*
 * Runs the film strip by time rather than by screen refreshes. startAnimation resets the counters
 * and starts the display link, displayTick steps the knob's value when a frame is due, and
 * fullStopAnimation ends the run. Holding a link is what counts as running.
 */
#include "Application/Sources/DrumsMachine/Gui/MagicSnare.h"

#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Layout/LayoutLoader.h"

using namespace Platform::UI;

std::shared_ptr<MagicSnare> MagicSnare::make(const Rect& frame, bool fourInchOrPad)
{
    auto snare = std::make_shared<MagicSnare>();
    snare->setFrame(frame);
    const char* strip = fourInchOrPad ? "DrumAnimation-568h" : "DrumAnimation";
    const char* sample = fourInchOrPad ? "DrumAnimationFirst-568h" : "DrumAnimationFirst";
    const auto& images = LayoutLoader::shared();
    snare->bindFilmStrips(images.imageNamed(strip), images.imageNamed(sample));
    return snare;
}

MagicSnare::MagicSnare()
{
    setPrefersIntegerControlValues(true);
    setUserInteractionEnabled(false);
}

MagicSnare::~MagicSnare()
{
    // Gone without telling anyone: the delegate may be going too.
    displayLink_.reset();
}

void MagicSnare::startAnimation()
{
    // A run still going is ended first, so the delegate hears its stop before the new start.
    fullStopAnimation();
    displayLink_ = std::make_unique<DisplayLink>([this](double now) { displayTick(now); });
    displayLink_->start();
    nextFrameTime_ = Platform::RunLoop::main().now();
    slowDownFromTime_ = 0;
    frameDuration_ = kFrameSeconds;
    animationFrame_ = 0;
    if (auto owner = delegate_.lock())
        owner->onMagicSnareAnimationStarts(*this);
}

void MagicSnare::displayTick(double now)
{
    if (now < nextFrameTime_)
        return;
    // Counted on from the due time, not from now, so late ticks do not add up.
    nextFrameTime_ += frameDuration_;
    ++animationFrame_;
    // Frame 41 shows picture 1; the last, frame 60, shows picture 0 again.
    setValue(static_cast<float>(animationFrame_ % kStripFrames));
    if (animationFrame_ >= kRunFrames)
        fullStopAnimation();
}

void MagicSnare::fullStopAnimation()
{
    if (!displayLink_)
        return;
    displayLink_->stop();
    // Stopped from inside its own tick: the link goes once the tick is over.
    Platform::RunLoop::main().performAfter(0.0, [link = std::shared_ptr<DisplayLink>(std::move(displayLink_))] {});
    // The link has been moved out by now, so isAnimating already answers false here.
    if (auto owner = delegate_.lock())
        owner->onMagicSnareAnimationStops(*this);
}
