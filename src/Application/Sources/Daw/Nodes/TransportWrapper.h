#pragma once
// Tells the recorder screen about the studio transport's play, stop and record changes.
// Messages that arrive while a bounce renders offline are not passed on: a bounce starting
// and stopping the transport is not the user's doing. The delegate is called on the thread
// that changed the transport, usually the render thread.

#include "DAW/Transport.h"
#include "DAW/TransportListener.h"

class MainTransportDelegate {
public:
    virtual ~MainTransportDelegate() = default;
    virtual void transportPlay() = 0;
    virtual void transportStop() = 0;
    virtual void transportRecordStarted() = 0;
    virtual void transportRecordStopped() = 0;
};

class TransportWrapper final : private Vorn::DAW::TransportListener {
public:
    // Registers with the transport, which must outlive the wrapper; the delegate is not owned.
    TransportWrapper(Vorn::DAW::Transport& transport, MainTransportDelegate* delegate);
    ~TransportWrapper() override;
    TransportWrapper(const TransportWrapper&) = delete;
    TransportWrapper& operator=(const TransportWrapper&) = delete;

private:
    void handleTransportMessage(const juce::String& message) override;

    Vorn::DAW::Transport& transport_;
    MainTransportDelegate* delegate_;
};
