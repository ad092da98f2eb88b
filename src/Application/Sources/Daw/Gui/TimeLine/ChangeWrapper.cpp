/*
 * Connects a project's change broadcaster to a delegate through an inner JUCE listener. The
 * listener registers itself when constructed, and its callback goes through somethingChanged to
 * the delegate. The weak reference to the project decides at destruction whether the broadcaster
 * may still be touched.
 */
#include "Application/Sources/Daw/Gui/TimeLine/ChangeWrapper.h"

class ChangeWrapper::ChangeListenerWrapper final : public juce::ChangeListener {
public:
    ChangeListenerWrapper(ChangeWrapper& owner, juce::ChangeBroadcaster& broadcaster)
        : owner_(owner), broadcaster_(broadcaster)
    {
        broadcaster_.addChangeListener(this);
    }

    juce::ChangeBroadcaster& broadcaster() { return broadcaster_; }

private:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override
    {
        if (source)
            owner_.somethingChanged(*source);
    }

    ChangeWrapper& owner_;
    juce::ChangeBroadcaster& broadcaster_;
};

ChangeWrapper::ChangeWrapper(Vorn::DAW::Project& owner, juce::ChangeBroadcaster& broadcaster,
                             ChangeListenerDelegate* delegate)
    : owner_(&owner), cppWrapper_(std::make_unique<ChangeListenerWrapper>(*this, broadcaster)), delegate_(delegate)
{
}

ChangeWrapper::~ChangeWrapper()
{
    // A broadcaster keeps calling a listener it still holds; a dead one holds nothing.
    if (isWatching())
        cppWrapper_->broadcaster().removeChangeListener(cppWrapper_.get());
}

// The weak reference turns null when the project is deleted, and the broadcaster reference must
// not be used after that.
bool ChangeWrapper::isWatching() const { return owner_.get() != nullptr; }

void ChangeWrapper::somethingChanged(juce::ChangeBroadcaster& broadcaster)
{
    if (delegate_)
        delegate_->changeListenerCallback(broadcaster);
}
