/*
 * A repeating timer drives sync, which asks two callbacks for the tempo and the play position and
 * starts the picture's blink just after a beat. The show method owns the timer and the picture's
 * visibility, while the picture itself is locked from a weak pointer at each use, so it may vanish
 * at any time.
 */
#include "MTK/Nxux/Widgets/UXVisualMetronome.h"

#include "MTK/Nxux/Widgets/UXImageCache.h"

UXVisualMetronome::UXVisualMetronome(Bpm bpm, FrameCounter frames) : bpm_(std::move(bpm)), frames_(std::move(frames)) {}

void UXVisualMetronome::attach(const std::shared_ptr<Platform::UI::ImageView>& image, bool tablet)
{
    // Stored before the null test, so attaching null detaches the earlier picture.
    image_ = image;
    if (!image)
        return;
    static constexpr const char* kTablet[] = {"iPad_MetronomeOn", "iPad_MetronomeAnimationOff"};
    static constexpr const char* kPhone[] = {"TransportMetroOn", "TransportMetroAnimOff"};
    std::vector<Platform::UI::Image> blink;
    for (const char* name : tablet ? kTablet : kPhone)
        blink.push_back(UXImageCache::imageNamed(name));
    image->setAnimationImages(blink);
    image->setAnimationRepeatCount(0);
    image->setHidden(true);
}

void UXVisualMetronome::show(bool on)
{
    const auto image = image_.lock();
    if (on) {
        // A repeated show(true) leaves the running timer and its rhythm alone.
        if (!timer_.isRunning())
            timer_.start(kSyncSeconds, true, [this] { sync(); });
    } else {
        timer_.stop();
        if (image)
            image->stopAnimating();
    }
    if (image)
        image->setHidden(!on);
}

void UXVisualMetronome::restart()
{
    // Hiding stops the blink, so the next sync near a beat starts it anew even at an unchanged
    // tempo.
    show(false);
    show(true);
}

bool UXVisualMetronome::isAnimating() const
{
    const auto image = image_.lock();
    return image && image->isAnimating();
}

void UXVisualMetronome::sync()
{
    const float bpm = bpm_();
    const auto image = image_.lock();
    // Written as a negated comparison so that a NaN tempo is refused along with zero and negative
    // ones.
    if (!(bpm > 0) || !image)
        return;
    // 2646000 is 44100 frames times 60 seconds: 120 BPM gives 22050 frames per beat. The remainder
    // counts frames since the last beat, and the zero test guards the modulo against an extreme
    // tempo.
    const auto framesPerBeat = static_cast<uint64_t>(2646000.0f / bpm);
    if (framesPerBeat == 0 || frames_() % framesPerBeat > kSyncWindowFrames)
        return;
    const double beat = 60.0 / static_cast<double>(bpm);
    // A blink already running at this tempo is left alone; at 120 BPM its length is 0.5 seconds.
    if (image->isAnimating() && image->animationDuration() == beat)
        return;
    image->stopAnimating();
    image->setAnimationDuration(beat);
    image->startAnimating();
}
