/*
 * Each start builds a fresh display link around the callback, while pausing only stops and
 * restarts the one that exists.
 */
#include "Application/Sources/Stomps/StompReadingLink.h"

#include <cmath>

void StompReadingLink::start(std::function<void()> tick)
{
    stop();
    link_ = std::make_unique<Platform::UI::DisplayLink>([tick = std::move(tick)](double) { tick(); });
    link_->setFrameInterval(interval_);
    link_->start();
}

void StompReadingLink::setPaused(bool paused)
{
    if (!link_)
        return;
    // A link already running is not started again.
    if (paused)
        link_->stop();
    else if (!link_->isRunning())
        link_->start();
}

float StompReadingLink::finite(float reading) { return std::isfinite(reading) ? reading : 0.0f; }
