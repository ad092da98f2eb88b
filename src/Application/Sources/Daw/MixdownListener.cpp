/*
 * Finishes a render on the main thread: the bounce callbacks post a task that restores real-time
 * running before it calls ended_, so that callback already finds bounce mode switched off.
 */
#include "Application/Sources/Daw/MixdownListener.h"

#include "Application/Sources/Daw/DawMultiTrax.h"

#include <juce_events/juce_events.h>

MixdownListener::MixdownListener(DawMultiTrax& bridge, std::function<void(bool)> ended)
    : bridge_(bridge), ended_(std::move(ended)), self_(std::make_shared<MixdownListener*>(this))
{
}

MixdownListener::~MixdownListener()
{
    // Another delegate may have been set since, and it must stay.
    if (bridge_.Delegate() == this)
        bridge_.SetDelegate(nullptr);
}

void MixdownListener::post(bool done)
{
    const std::weak_ptr<MixdownListener*> self = self_;
    juce::MessageManager::callAsync([self, done] {
        const auto listener = self.lock();
        if (listener == nullptr)
            return;
        auto& me = **listener;
        me.bridge_.SetBounceMode(false, false);
        me.bridge_.ReturnToRealtime();
        if (me.ended_)
            me.ended_(done);
    });
}
