/*
 * Render reports go on to the bridge's delegate on whatever thread made them, while the drums'
 * mute is given back later by a task on the main thread. That task holds the relay weakly, so it
 * does nothing once the relay is gone.
 */
#include "Application/Sources/Daw/BounceRelay.h"

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "DAW/ProjectIds.h"

#include <juce_events/juce_events.h>

void BounceRelay::OnBounceTracksError()
{
    if (auto* delegate = owner_.Delegate())
        delegate->OnBounceTracksError();
    ended();
}

void BounceRelay::OnBounceTracksDone()
{
    if (auto* delegate = owner_.Delegate())
        delegate->OnBounceTracksDone();
    ended();
}

void BounceRelay::OnBounceTracksProgress(float percent)
{
    if (auto* delegate = owner_.Delegate())
        delegate->OnBounceTracksProgress(percent);
}

void BounceRelay::ended()
{
    const std::weak_ptr<BounceRelay> self = weak_from_this();
    juce::MessageManager::callAsync([self] {
        const auto relay = self.lock();
        if (relay == nullptr || !relay->drumsMute_)
            return;
        if (auto* drums = relay->owner_.Drums().record)
            drums->SetProperty(Vorn::DAW::ProjectIds::muteButton, *relay->drumsMute_);
        // Emptied after use, so a second end report finds nothing to give back.
        relay->drumsMute_.reset();
    });
}
