/*
 * Draws a wheel of fading spokes and advances its phase from a repeating timer. Starting, stopping
 * and moving between windows all settle whether that timer runs, while the animating flag
 * remembers the wish to turn even outside a window.
 */
#include "Platform/UI/Views/ActivityIndicator.h"

#include "Platform/UI/Drawing/Path.h"

#include <cmath>

namespace Platform::UI {

std::shared_ptr<ActivityIndicator> ActivityIndicator::make(bool large, Color color)
{
    auto view = std::make_shared<ActivityIndicator>();
    const float side = large ? 37.0f : 20.0f;
    view->setFrame(Rect(0, 0, side, side));
    view->color_ = color;
    // A new wheel is not animating, so it starts hidden, in line with the default of
    // hidesWhenStopped_.
    view->setHidden(true);
    return view;
}

void ActivityIndicator::startAnimating()
{
    if (animating_)
        return;
    animating_ = true;
    setHidden(false);
    followWindow();
}

void ActivityIndicator::didMoveToWindow() { followWindow(); }

void ActivityIndicator::followWindow()
{
    if (!animating_ || !window()) {
        timer_.stop();
        return;
    }
    // Moving straight to another window leaves the running timer as it is.
    if (timer_.isRunning())
        return;
    // The timer is a member: it stops when the wheel goes.
    timer_.start(kStepSeconds, true, [this] {
        phase_ = (phase_ + 1) % kSpokes;
        setNeedsDisplay();
    });
}

void ActivityIndicator::stopAnimating()
{
    animating_ = false;
    timer_.stop();
    if (hidesWhenStopped_)
        setHidden(true);
}

void ActivityIndicator::setHidesWhenStopped(bool on)
{
    hidesWhenStopped_ = on;
    // Only hides; switching the option off does not show a stopped wheel again.
    if (on && !animating_)
        setHidden(true);
}

void ActivityIndicator::draw(Canvas& canvas)
{
    const Rect b = bounds();
    const float r = std::min(b.width(), b.height()) * 0.5f;
    const Point c{b.midX(), b.midY()};
    // At phase 2, spoke 2 has age 0 and full alpha, spoke 1 has age 1, and spoke 3 has age 11 and
    // about 0.31 of the alpha. Adding kSpokes keeps the remainder from going negative.
    for (int i = 0; i < kSpokes; ++i) {
        const float angle = static_cast<float>(2.0 * M_PI * i / kSpokes);
        // The spoke at the phase is brightest; the ones behind it fade.
        const int age = (phase_ - i + kSpokes) % kSpokes;
        Path spoke;
        spoke.moveTo({c.x + std::cos(angle) * r * 0.5f, c.y + std::sin(angle) * r * 0.5f});
        spoke.lineTo({c.x + std::cos(angle) * r, c.y + std::sin(angle) * r});
        canvas.strokePath(spoke, color_.withAlpha(color_.a * (1.0f - 0.75f * static_cast<float>(age) / kSpokes)),
                          r * 0.18f);
    }
}

} // namespace Platform::UI
