/*
 * Translates the transport's message strings into delegate calls and ignores strings it does not
 * know.
 */
#include "Application/Sources/Daw/Nodes/TransportWrapper.h"

TransportWrapper::TransportWrapper(Vorn::DAW::Transport& transport, MainTransportDelegate* delegate)
    : transport_(transport), delegate_(delegate)
{
    // Registered last, with both members set, because a message may arrive on another thread right
    // away.
    transport_.addListener(this);
}

TransportWrapper::~TransportWrapper() { transport_.removeListener(this); }

void TransportWrapper::handleTransportMessage(const juce::String& message)
{
    // A null delegate is allowed; messages then end here.
    if (delegate_ == nullptr || transport_.isNonRealtime())
        return;
    if (message == "play")
        delegate_->transportPlay();
    else if (message == "stop")
        delegate_->transportStop();
    else if (message == "startRecording")
        delegate_->transportRecordStarted();
    else if (message == "stopRecording")
        delegate_->transportRecordStopped();
}
