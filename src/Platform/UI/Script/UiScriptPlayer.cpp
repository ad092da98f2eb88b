/*
 * Drives a window with touches and rotations from a list of steps, using timed calls on the main
 * run loop. runNext takes one step, starts it and arranges for itself to be called again when that
 * step is over; quit alone arranges nothing further.
 */
#include "Platform/UI/Script/UiScriptPlayer.h"

#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Constants.h"

namespace Platform::UI {

UiScriptPlayer::UiScriptPlayer(std::shared_ptr<Window> window, std::vector<UiScriptStep> steps, Callbacks callbacks)
    : window_(std::move(window)), steps_(std::move(steps)), callbacks_(std::move(callbacks))
{
}

// Waiting calls hold a bare this, so they must be cancelled before the player goes.
UiScriptPlayer::~UiScriptPlayer() { RunLoop::main().cancelPerforms(this); }

void UiScriptPlayer::start()
{
    after(0.0, [this] { runNext(); });
}

void UiScriptPlayer::after(double seconds, std::function<void()> call)
{
    RunLoop::main().performAfter(seconds, this, 0, std::move(call));
}

void UiScriptPlayer::runNext()
{
    if (finished())
        return;
    // next_ moves on before the step plays, so finished() is already true while the last step is
    // still under way.
    const UiScriptStep step = steps_[next_++];
    auto next = [this] { runNext(); };
    switch (step.kind) {
    case UiScriptStep::Kind::Wait: after(step.seconds, next); break;
    case UiScriptStep::Kind::Tap:
        window_->touchBegan(0, window_->fromUpright(step.from));
        after(step.seconds, [this, step, next] {
            window_->touchEnded(0, window_->fromUpright(step.to));
            next();
        });
        break;
    case UiScriptStep::Kind::Drag:
        window_->touchBegan(0, window_->fromUpright(step.from));
        for (int i = 1; i <= kDragMoves; ++i) {
            // t runs from 0.1 to 1. A drag of 0.3 seconds from x 0 to x 100 moves to 10 at 0.03 s,
            // 20 at 0.06 s and 100 at 0.3 s, where the touch also ends.
            const float t = static_cast<float>(i) / kDragMoves;
            const Point p{step.from.x + (step.to.x - step.from.x) * t, step.from.y + (step.to.y - step.from.y) * t};
            after(step.seconds * t, [this, p, i, next] {
                window_->touchMoved(0, window_->fromUpright(p));
                if (i == kDragMoves) {
                    window_->touchEnded(0, window_->fromUpright(p));
                    next();
                }
            });
        }
        break;
    case UiScriptStep::Kind::Rotate:
        window_->rotateTo(step.orientation, Constants::kRotationSeconds);
        after(Constants::kRotationSeconds, next);
        break;
    case UiScriptStep::Kind::Shot:
        if (callbacks_.shot)
            callbacks_.shot(step.file);
        after(0.0, next);
        break;
    case UiScriptStep::Kind::Quit:
        // Skipping to the end makes a later runNext return at once.
        next_ = steps_.size();
        if (callbacks_.quit)
            callbacks_.quit();
        break;
    }
}

} // namespace Platform::UI
